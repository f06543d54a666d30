/*
 * Lists the stock with search, filter, row count and stock value, and offers PDF, spreadsheet and
 * ticket output. The search field and the filter sheet change m_search and m_choice, then ask for
 * a refill. buildView turns those two into a query, and rowsChanged brings the count, the buttons
 * and the visible page into line with the result and the user's permissions. The exports take
 * their data from products() rather than from the table rows.
 */
#include "products/stock/ui/stock_list_screen.h"

#include "core/l10n/s.h"
#include "core/runtime/app_context.h"
#include "core/ui/flat_icon_button.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/panel_parts.h"
#include "core/widgets/denied_page.h"
#include "core/widgets/empty_widget.h"
#include "products/stock/logic/stock_report.h"
#include "products/stock/ui/stock_document_services.h"
#include "products/stock/ui/stock_table_model.h"
#include "products/stock/ui/stock_table_view.h"
#include "products/ui/widgets/product_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::products {

namespace {

// The indexes of the pages in m_body. They must match the order in which buildContent adds the
// pages, as rowsChanged selects by these values.
enum BodyPage { Denied, Empty, Table };

} // namespace

StockListScreen::StockListScreen(
    AppContext& context, bool fromReports, StockScreenHooks hooks, QWidget* parent)
    : StockScreenBase(context, QStringLiteral("stockListScreen"), parent)
    , m_fromReports(fromReports)
    , m_hooks(std::move(hooks))
{
    // Runs after the members are initialised, since building the content already reads m_choice to
    // draw the filter button.
    setUp(buildContent());
}

QWidget* StockListScreen::buildContent()
{
    const S& s = S::of(this);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("stockListContent"));
    auto* column = ui::column(content, {50, 12, 50, 16}, 12);
    column->addWidget(buildTitleBar());
    column->addWidget(buildSearchRow());

    m_body = new QStackedWidget(content);
    m_body->setObjectName(QStringLiteral("stockListBody"));
    m_body->addWidget(deniedPage(QStringLiteral("stockListDenied"), m_body));
    auto* empty = new EmptyWidget(s.noProductFound(), m_body);
    empty->setObjectName(QStringLiteral("stockListEmpty"));
    m_body->addWidget(empty);
    m_body->addWidget(
        makeTable(int(StockTableModel::Kind::StockList), { s.product(), s.qty(), s.cost(), s.sale() }, 70));
    column->addWidget(m_body, 1);
    // Kept in a member because rowsChanged hides it from users who may not see the list.
    m_valueBar = makeValueBar();
    column->addWidget(m_valueBar);
    return content;
}

QWidget* StockListScreen::buildTitleBar()
{
    const S& s = S::of(this);
    // Made without a parent; adding it to the column in buildContent hands it to the content
    // widget.
    auto* bar = new QWidget;
    auto* row = ui::row(bar, {0, 4, 0, 4}, 10);
    auto* icon = new QLabel(bar);
    icon->setPixmap(style::pixmap(style::Icon::Stock, ui::role::kAccent, 26));
    auto* title = ui::pageTitle(s.stockList(), QStringLiteral("stockListTitle"), bar);
    m_count = style::badge(QStringLiteral("0"), ui::role::kAccent, bar);
    m_count->setObjectName(QStringLiteral("stockListCount"));
    row->addWidget(icon);
    row->addWidget(title);
    row->addWidget(m_count);
    row->addStretch(1);
    // The tooltips of the three exports are fixed texts.
    m_pdf = style::iconButton(style::Icon::Pdf, ui::role::kDanger, QStringLiteral("PDF Report"), 40, bar);
    m_pdf->setObjectName(QStringLiteral("stockPdfButton"));
    connect(m_pdf, &QToolButton::clicked, this, &StockListScreen::exportPdf);
    m_excel
        = style::iconButton(style::Icon::Sheet, ui::role::kSuccess, QStringLiteral("Excel Report"), 40, bar);
    m_excel->setObjectName(QStringLiteral("stockExcelButton"));
    connect(m_excel, &QToolButton::clicked, this, &StockListScreen::exportExcel);
    m_print = style::iconButton(
        style::Icon::Printer, ui::role::kAccent, QStringLiteral("Print Invoice"), 40, bar);
    m_print->setObjectName(QStringLiteral("stockPrintButton"));
    connect(m_print, &QToolButton::clicked, this, &StockListScreen::printTicket);
    for (QToolButton* button : { m_pdf, m_excel, m_print })
        row->addWidget(button);
    return bar;
}

QWidget* StockListScreen::buildSearchRow()
{
    const S& s = S::of(this);
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("stockSearchRow"));
    frame->setStyleSheet(ui::cardStyleSheet(frame->objectName(), Qt::white, 12));
    auto* row = ui::row(frame, {4, 0, 6, 0}, 6);
    QLineEdit* searchField = makeSearchField(QStringLiteral("stockSearchField"));
    searchField->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; font-size: 14px; }"));
    // The one place where the search text changes. The clear button empties the field, which comes
    // back through this handler to reset m_search, hide the button and refill the list. The
    // handler uses m_clear, which is created a few lines below, so the field must not be given
    // text before that.
    connect(searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_search = text;
        m_clear->setVisible(!text.isEmpty());
        refill();
    });
    row->addWidget(searchField, 1);
    m_clear = ui::flatIconButton(
        style::icon(style::Icon::Close, ui::role::kMuted), QStringLiteral("stockSearchClear"), frame, 0,
        s.clear());
    m_clear->hide();
    connect(m_clear, &QToolButton::clicked, searchField, &QLineEdit::clear);
    row->addWidget(m_clear);
    m_filterButton = new QToolButton(frame);
    m_filterButton->setObjectName(QStringLiteral("stockFilterButton"));
    m_filterButton->setToolTip(s.filter());
    m_filterButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_filterButton->setCursor(Qt::PointingHandCursor);
    m_filterButton->setMinimumHeight(34);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    connect(m_filterButton, &QToolButton::clicked, this, [this] { showFilterSheet(); });
    row->addWidget(m_filterButton);
    // Gives the button its first look; after this, setChoice redraws it.
    showFilterButton();
    return frame;
}

void StockListScreen::showFilterButton()
{
    // Drawn filled, with the filter's value beside its icon, while a filter other than All is on.
    const bool active = m_choice.filter != stock_choice::kAll;
    m_filterButton->setText(active ? m_choice.filter : QString());
    m_filterButton->setIcon(style::icon(style::Icon::Filter, active ? Qt::white : ui::role::kAccent));
    m_filterButton->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid %3; border-radius: 9px;"
                       " padding: 0 10px; font-size: 13px; font-weight: 600; }")
            .arg(active ? ui::role::kAccent.name() : QStringLiteral("white"),
                active ? QStringLiteral("white") : ui::role::kAccent.name(),
                active ? ui::role::kAccent.name() : ui::role::kBorder.name()));
}

// Stores the choice first, as both the button and buildView read m_choice. The same choice given
// again still refills the list.
void StockListScreen::setChoice(const StockFilterChoice& choice)
{
    m_choice = choice;
    showFilterButton();
    refill();
}

QCoro::Task<void> StockListScreen::showFilterSheet()
{
    // The screen can be destroyed while the sheet is open. The guarded pointer turns null then,
    // and it is tested after the wait before any member is touched.
    QPointer<StockListScreen> self(this);
    auto asking = showStockFilterSheet(this, m_choice);
    const std::optional<StockFilterChoice> chosen = co_await asking;
    // Closing the sheet without applying leaves the current filter as it is.
    if (!self || !chosen)
        co_return;
    setChoice(*chosen);
}

bool StockListScreen::canList() const
{
    // The right asked for follows the way the screen was opened, not both rights together.
    return can(m_fromReports ? "stock-reports.read" : "stocks.read");
}

// Passes the search text, filter, expiry window and time on in one query. The total stock value
// comes from the current answer and is not computed here.
StockListView StockListScreen::buildView(const ProductSearchIndex& source, const QDateTime& now)
{
    StockListQuery query;
    query.searchText = m_search;
    query.filter = m_choice.filter;
    query.expiryWindow = m_choice.expiryWindow;
    query.now = now;
    return buildStockList(source, query, answer().totalStockValue);
}

// Asks for the rights anew on each call, so a changed permission shows at the next update. Opened
// from the reports menu by a user with only "stock-reports.read", the list and its value appear
// but the three export buttons stay hidden.
void StockListScreen::rowsChanged()
{
    const int shown = tableModel()->rowCount();
    m_count->setText(QString::number(shown));
    const bool exports = can("stocks.read");
    m_pdf->setVisible(exports);
    m_excel->setVisible(exports);
    // Printing also needs a hook from whoever made the screen; without one there is no button.
    m_print->setVisible(exports && bool(m_hooks.printStockTicket));
    const bool listed = canList();
    m_valueBar->setVisible(listed);
    // Denied is tested before Empty, so a user without the right is not told that there are no
    // products.
    m_body->setCurrentIndex(!listed ? Denied : shown == 0 ? Empty : Table);
}

// Returns true when the export must stop, with an error shown if there is an overlay to show it
// on. It counts the rows left after search and filter, so a search that matches nothing also stops
// the export.
bool StockListScreen::refuseEmpty()
{
    if (tableModel()->rowCount() > 0)
        return false;
    if (m_context.overlay)
        m_context.overlay->showError(S::of(this).noDataAvailableForGeneratePdf());
    return true;
}

void StockListScreen::exportPdf()
{
    if (refuseEmpty())
        return;
    // Without the document services no file is made. The final false sets this report apart from
    // the low-stock one, which passes true.
    if (const std::optional<DocumentServices> services = stockDocumentServices(m_context))
        generateStockReportPdf(*services, this, products(), business(), answer(), false);
}

void StockListScreen::exportExcel()
{
    if (refuseEmpty())
        return;
    if (const std::optional<DocumentServices> services = stockDocumentServices(m_context))
        generateStockReportExcel(*services, products(), business(), answer());
}

void StockListScreen::printTicket()
{
    // The hook may be empty, and the click then does nothing.
    if (m_hooks.printStockTicket)
        m_hooks.printStockTicket(this, business(), products(), answer());
}

} // namespace orvella::products
