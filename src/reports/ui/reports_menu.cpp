/*
 * Shows the report menu: a search box, section chips and cards that open a report, or a denied
 * page when the user may see no report. The constructor builds the fixed widgets once; rebuild
 * then computes the view from the permissions, the search text and the selected section, and makes
 * the chips and cards anew. Typing, a chip, a change of the business information and a change in
 * the column count all end in rebuild. A card's click goes through open to makeReportScreen, and
 * the page is pushed on the navigator.
 */
#include "reports/ui/reports_menu.h"

#include "core/navigation/instance_registry.h"
#include "core/navigation/main_home_controller.h"
#include "core/navigation/push_page.h"
#include "core/report/ui/report_glyphs.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/text_look.h"
#include "core/widgets/empty_widget.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/l10n/s.h"
#include "reports/ui/item_sale_report.h"
#include "reports/ui/loss_profit_screen.h"
#include "reports/ui/sales_report_screen.h"
#include "reports/ui/report_colours.h"

#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QPixmap>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::reports {

using report_glyphs::Glyph;

namespace {

const QColor kInk(0x1E, 0x29, 0x3B);
using namespace colours;

// The values are positions in m_pages, so the constructor must add the denied page first and the
// menu second.
enum Page { DeniedPage = 0, MenuPage = 1 };

struct Look
{
    Glyph glyph;
    QColor color;
};

// The colours returned here must also be in the list menuStyleSheet goes through, as a card finds
// its hover and tile rules by its colour. The switch has no default, which lets a compiler warn
// about a target that was not given a look; the last line serves a value outside the enum.
Look lookOf(ReportTarget target)
{
    using T = ReportTarget;
    switch (target) {
    case T::SalesReport:
    case T::ItemSaleReport:
        return {Glyph::Chart, kGreen};
    case T::SalesReturnReport:
    case T::PurchaseReturnReport:
        return {Glyph::Receipt, kRose};
    case T::PurchaseReport:
    case T::ItemPurchaseReport:
        return {Glyph::Box, kBlue};
    case T::DueReport:
    case T::Cashflow:
        return {Glyph::Wallet, kAmber};
    case T::DayBook:
    case T::CustomerLedger:
    case T::SupplierLedger:
        return {Glyph::Ledger, kViolet};
    case T::AllTransaction:
    case T::BalanceSheet:
    case T::TaxReport:
        return {Glyph::Receipt, kTeal};
    case T::BillWiseProfit:
    case T::LossProfit:
    case T::PartyWiseProfit:
    case T::ProductWiseProfitLoss:
        return {Glyph::Analytics, kGreen};
    case T::AttendanceReports:
    case T::PayrollReports:
    case T::LeaveReports:
        return {Glyph::People, kBlue};
    case T::IncomeReport:
    case T::IncomeCategoryReport:
        return {Glyph::Money, kGreen};
    case T::ExpenseReport:
        return {Glyph::Money, kRose};
    case T::ProductSaleHistory:
    case T::ProductPurchaseHistory:
        return {Glyph::Chart, kTeal};
    case T::TopFiveCustomer:
    case T::TopFiveSupplier:
    case T::TopFiveProduct:
        return {Glyph::Star, kAmber};
    case T::StockReport:
    case T::ComboReport:
        return {Glyph::Box, kViolet};
    case T::LowStock:
    case T::ExpiredList:
        return {Glyph::Warning, kRose};
    }
    return {Glyph::Chart, kDark};
}

QColor sectionColor(ReportSection section)
{
    switch (section) {
    case ReportSection::Transactions:
        return kGreen;
    case ReportSection::Party:
        return kBlue;
    // Product leaves the switch and takes the value after it, which also serves a value outside
    // the enum.
    case ReportSection::Product:
        break;
    }
    return kAmber;
}

QString sectionTitle(const S& s, ReportSection section)
{
    switch (section) {
    case ReportSection::Transactions:
        return s.transactions();
    case ReportSection::Party:
        return s.partyReports();
    case ReportSection::Product:
        break;
    }
    return s.productReports();
}

QColor tinted(QColor color, int alpha = 30)
{
    color.setAlpha(alpha);
    return color;
}

// A card that opens its entry when clicked.
class MenuCard final : public QFrame
{
public:
    MenuCard(std::function<void()> onTap, QWidget* parent)
        : QFrame(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The card counts as clicked only when the left button is released over it, so dragging off
    // the card before letting go cancels the click. Position and rect are both in the card's own
    // coordinates.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

// The menu's one style sheet: the cards, their tiles and titles by accent, the chips.
QString menuStyleSheet()
{
    QString sheet = QStringLiteral(
        "QFrame[reportCard=\"true\"] { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }"
        "QLabel[cardTitle=\"true\"] { color: %1; font-size: 14px; font-weight: 600; border: none;"
        " background: transparent; }"
        "QPushButton[chip=\"on\"] { background: %2; color: white; border: 1px solid %2; border-radius: 16px;"
        " padding: 6px 14px; font-weight: 600; }"
        "QPushButton[chip=\"off\"] { background: white; color: %2; border: 1px solid #CBD5E1; border-radius: 16px;"
        " padding: 6px 14px; }")
                        .arg(kInk.name(), kDark.name());
    // The key is the colour's name without the "#", the same text card() puts into the "accent"
    // and "tile" properties. For kGreen the key is 10b981, the hover back #0e10b981 (alpha 14) and
    // the tile back #1e10b981 (alpha 30).
    for (const QColor& color : {kGreen, kBlue, kAmber, kRose, kViolet, kTeal, kDark}) {
        const QString key = color.name().mid(1);
        sheet += QStringLiteral("QFrame[accent=\"%1\"]:hover { border-color: %2; background: %3; }"
                                "QLabel[tile=\"%1\"] { background: %4; border: none; border-radius: 10px; }")
                     .arg(key, color.name(), tinted(color, 14).name(QColor::HexArgb), tinted(color).name(QColor::HexArgb));
    }
    return sheet;
}

// The glyphs drawn once per kind, colour and size.
QPixmap glyphPixmap(Glyph glyph, int size, const QColor& color)
{
    // The pictures are kept for the whole run and shared by every menu, because rebuild makes all
    // the cards again at each typed letter. The colour goes into the key as its number: kGreen at
    // size 20 ends in "/20/4279286145".
    static QHash<QString, QPixmap> drawn;
    const QString key = QStringLiteral("%1/%2/%3").arg(int(glyph)).arg(size).arg(color.rgba());
    auto it = drawn.find(key);
    if (it == drawn.end())
        it = drawn.insert(key, report_glyphs::pixmap(glyph, size, color));
    return it.value();
}

} // namespace

QWidget* makeReportScreen(AppContext& context, const ReportEntry& entry, const ReportHooks& hooks)
{
    switch (entry.target) {
    case ReportTarget::SalesReport:
        return new SalesReportScreen(context, hooks);
    case ReportTarget::ItemSaleReport:
        return new ItemSaleReport(context, hooks);
    case ReportTarget::LossProfit:
        return new LossProfitScreen(context, hooks);
    default:
        break;
    }
    const auto it = hooks.screens.constFind(entry.target);
    if (it != hooks.screens.constEnd() && it.value()) {
        if (QWidget* page = it.value()())
            return page;
    }
    return reportPlaceholder(hooks, entry.title);
}

Reports::Reports(AppContext& context, ReportHooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("reportsMenu"));
    setStyleSheet(menuStyleSheet());
    // The shell's navigation state is there for the pages the menu opens.
    navigation::InstanceRegistry::global().findOrPut<navigation::MainHomeController>(
        [] { return std::make_unique<navigation::MainHomeController>(); }, navigation::Registration::Permanent);
    const S& s = S::of(this);
    // The body has no parent until it is handed to the popup wrapper at the end of the
    // constructor.
    auto* body = new QWidget;
    m_outer = ui::column(body, 14);

    auto* bar = new QHBoxLayout;
    auto* title = new QLabel(s.reports(), body);
    title->setObjectName(QStringLiteral("reportsTitle"));
    ui::setTextLook(title, 22, 700, kDark);
    bar->addWidget(title);
    bar->addStretch(1);
    m_count = new QLabel(body);
    m_count->setObjectName(QStringLiteral("reportsCount"));
    m_count->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 12px; padding: 4px 12px;"
                                          " font-size: 13px; font-weight: 600;")
                               .arg(tinted(kDark, 24).name(QColor::HexArgb), kDark.name()));
    bar->addWidget(m_count);
    m_outer->addLayout(bar);

    m_pages = new QStackedWidget(body);
    auto* denied = new QWidget(m_pages);
    denied->setObjectName(QStringLiteral("reportsDenied"));
    auto* deniedColumn = new QVBoxLayout(denied);
    deniedColumn->addStretch(1);
    deniedColumn->addWidget(new PermitDenyWidget(denied), 0, Qt::AlignHCenter);
    deniedColumn->addStretch(1);
    m_pages->addWidget(denied);

    auto* scroll = ui::scrollArea(m_pages);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("reportsContent"));
    auto* column = ui::column(content, {0, 0, 4, 24}, 14);

    auto* searchBox = new QFrame(content);
    searchBox->setObjectName(QStringLiteral("reportsSearchBox"));
    searchBox->setFixedHeight(46);
    searchBox->setStyleSheet(QStringLiteral("#reportsSearchBox { background: white; border: 1px solid #E2E8F0;"
                                            " border-radius: 12px; } QLineEdit { border: none; font-size: 14px; }"));
    auto* searchRow = ui::row(searchBox, {12, 0, 6, 0});
    auto* icon = new QLabel(searchBox);
    icon->setPixmap(report_glyphs::pixmap(Glyph::Search, 18, QColor(0x64, 0x74, 0x8B)));
    searchRow->addWidget(icon);
    m_search = new QLineEdit(searchBox);
    m_search->setObjectName(QStringLiteral("reportsSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search reports (e.g. Sales, Profit, Tax, Stock, Ledger)..."));
    searchRow->addWidget(m_search, 1);
    m_clear = new QToolButton(searchBox);
    m_clear->setObjectName(QStringLiteral("reportsSearchClear"));
    m_clear->setAutoRaise(true);
    m_clear->setIcon(report_glyphs::icon(Glyph::Clear, 16, QColor(0x64, 0x74, 0x8B)));
    m_clear->hide();
    searchRow->addWidget(m_clear);
    column->addWidget(searchBox);
    connect(m_search, &QLineEdit::textChanged, this, &Reports::setSearchQuery);
    // Clearing the field emits textChanged, so the button needs no handling of its own: the query,
    // the button and the cards follow through setSearchQuery.
    connect(m_clear, &QToolButton::clicked, m_search, &QLineEdit::clear);

    auto* chipScroll = ui::scrollArea(content);
    chipScroll->setFixedHeight(48);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chips = new QWidget(chipScroll);
    // The layout installs itself on m_chips, and rebuild gets it back with layout(). It must stay
    // a QHBoxLayout, since rebuild casts it to one.
    new QHBoxLayout(m_chips);
    m_chips->layout()->setContentsMargins(0, 0, 0, 0);
    chipScroll->setWidget(m_chips);
    column->addWidget(chipScroll);

    m_results = new QWidget(content);
    m_body = ui::column(m_results, {0, 0, 0, 0}, 12);
    column->addWidget(m_results);
    column->addStretch(1);
    scroll->setWidget(content);
    m_pages->addWidget(scroll);
    m_outer->addWidget(m_pages, 1);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, *context.container, this));

    // The watch and the first rebuild come last because rebuild uses the count, the stack, the
    // chips and the results column, which must all exist by then. Each rebuild asks for the
    // permissions again, so a change in the business information also brings the visible reports
    // up to date.
    m_businessWatch = context.container->watch(businessInfoProvider, this, [this](const auto&) { rebuild(); });
    rebuild();
}

Reports::~Reports() = default;

QStringList Reports::shownTitles() const
{
    return m_titles;
}

void Reports::selectSection(const QString& key)
{
    m_selected = key;
    rebuild();
}

// Serves both the field's signal and a call from code. With an empty field, setSearchQuery("tax")
// only sets the text; the signal calls this again with "tax", which now equals the field's text,
// so the query is stored and the menu rebuilt once. Without the early return it would be rebuilt
// twice.
void Reports::setSearchQuery(const QString& query)
{
    if (m_search->text() != query) {
        m_search->setText(query);
        return;
    }
    m_query = query;
    m_clear->setVisible(!query.isEmpty());
    rebuild();
}

void Reports::open(const ReportEntry& entry)
{
    QWidget* page = makeReportScreen(m_context, entry, m_hooks);
    navigation::pushPage(this, page);
}

void Reports::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The column count goes by the width left between the margins. At 599 that is 599 - 32 = 567
    // and at 699 it is 699 - 100 = 599, both two columns; from 700 on it is at least 600 and gives
    // three.
    const int margin = width() < 600 ? 16 : 50;
    m_outer->setContentsMargins(margin, 12, margin, 0);
    const int columns = width() - 2 * margin < 600 ? 2 : 3;
    // Rebuilding deletes and makes every card, so it runs only when the count changes and not at
    // each step of a drag.
    if (columns != m_columns) {
        m_columns = columns;
        rebuild();
    }
}

// Order matters here: the view is computed first, as everything below reads it, and m_titles is
// emptied before card() fills it again in the order the cards are shown.
void Reports::rebuild()
{
    const S& s = S::of(this);
    const PermissionService permissions(*m_context.container);
    m_view = reportMenuView(reportEntries(s), [&](const QString& key) { return permissions.hasPermission(key); },
                            m_query, m_selected);
    m_titles.clear();
    // The count is of all the reports the user may see, not of the ones a search or a section
    // leaves.
    m_count->setVisible(!m_view.visible.isEmpty());
    m_count->setText(QString::number(m_view.visible.size()) + QStringLiteral(" Reports"));
    // The old chips and cards stay on the hidden menu page, but shownTitles already gives an empty
    // list.
    if (m_view.visible.isEmpty()) {
        m_pages->setCurrentIndex(DeniedPage);
        return;
    }
    m_pages->setCurrentIndex(MenuPage);

    QLayout* chips = m_chips->layout();
    // takeAt hands over the layout item but not its widget, so both are deleted. The stretch at
    // the end has no widget, and deleting the null pointer does nothing.
    while (QLayoutItem* item = chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    chips->addWidget(chip(QStringLiteral("all"), QStringLiteral("All"), int(m_view.visible.size()), m_chips));
    for (ReportSection section : {ReportSection::Transactions, ReportSection::Party, ReportSection::Product}) {
        // A section in which the user may see nothing gets no chip.
        if (!m_view.section(section).isEmpty())
            chips->addWidget(chip(sectionKey(section), sectionTitle(s, section), int(m_view.section(section).size()), m_chips));
    }
    // QLayout itself has no addStretch. The stretch takes the spare width, which keeps the chips
    // together at the left.
    static_cast<QHBoxLayout*>(chips)->addStretch(1);

    while (QLayoutItem* item = m_body->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // A search shows its matches in one grid without section headers and leaves before the
    // selected section is looked at.
    if (m_view.searching) {
        if (m_view.matches.isEmpty()) {
            auto* none = new EmptyWidget(noneFoundLine(m_query), m_results);
            none->setObjectName(QStringLiteral("reportsNone"));
            m_body->addWidget(none);
            return;
        }
        auto* found = new QLabel(foundLine(int(m_view.matches.size()), m_query), m_results);
        found->setObjectName(QStringLiteral("reportsFound"));
        // The line repeats what the user typed, and a QLabel left to guess the format could take
        // it for markup.
        found->setTextFormat(Qt::PlainText);
        found->setStyleSheet(QStringLiteral("color: #64748B; font-size: 13px;"));
        m_body->addWidget(found);
        m_body->addWidget(grid(m_view.matches, m_results));
        return;
    }
    for (ReportSection section : {ReportSection::Transactions, ReportSection::Party, ReportSection::Product}) {
        const QList<ReportEntry>& entries = m_view.section(section);
        // With "all" selected each section that has entries is shown, otherwise only the one whose
        // key was selected.
        if (entries.isEmpty() || (m_selected != QLatin1StringView("all") && m_selected != sectionKey(section)))
            continue;
        m_body->addWidget(sectionHeader(section, int(entries.size()), m_results));
        m_body->addWidget(grid(entries, m_results));
    }
}

QWidget* Reports::grid(const QList<ReportEntry>& entries, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* layout = ui::grid(holder, {0, 0, 0, 0}, 12);
    // The first rebuild runs in the constructor, before a resize has set the count, so three
    // columns stand in for it.
    const int columns = m_columns > 0 ? m_columns : 3;
    // Every column gets the same stretch even when there are fewer cards than columns, so a single
    // match stays one column wide instead of filling the row.
    for (int c = 0; c < columns; ++c)
        layout->setColumnStretch(c, 1);
    // Cards fill row by row: with three columns the entry at index 7 goes to row 7 / 3 = 2 and
    // column 7 % 3 = 1.
    for (qsizetype i = 0; i < entries.size(); ++i)
        layout->addWidget(card(entries.at(i), holder), int(i) / columns, int(i) % columns);
    return holder;
}

// Making a card also records its title for shownTitles, so this must be called only while rebuild
// fills the menu, once for each card shown.
QWidget* Reports::card(const ReportEntry& entry, QWidget* parent)
{
    m_titles.append(entry.title);
    // The entry is captured by value, because the lists in m_view are replaced at the next
    // rebuild.
    auto* frame = new MenuCard([this, entry] { open(entry); }, parent);
    frame->setObjectName(QStringLiteral("reportCard:") + entry.title);
    const Look look = lookOf(entry.target);
    frame->setProperty("reportCard", true);
    frame->setProperty("accent", look.color.name().mid(1));
    // The margins of 10 above and below leave 42 for the tile of 38.
    frame->setFixedHeight(62);
    auto* row = ui::row(frame, {12, 10, 12, 10}, 10);
    auto* tile = new QLabel(frame);
    tile->setProperty("tile", look.color.name().mid(1));
    tile->setFixedSize(38, 38);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(glyphPixmap(look.glyph, 20, look.color));
    row->addWidget(tile);
    auto* title = new QLabel(frame);
    title->setProperty("cardTitle", true);
    title->setTextFormat(Qt::PlainText);
    // With the Ignored policy a long title cannot widen its card and upset the equal columns. It
    // is cut off instead, and the tooltip has the whole of it.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    title->setText(entry.title);
    title->setToolTip(entry.title);
    row->addWidget(title, 1);
    auto* chevron = new QLabel(frame);
    // The chevron shows no text; the property gives it the borderless, transparent rule of the
    // titles.
    chevron->setProperty("cardTitle", true);
    chevron->setPixmap(glyphPixmap(Glyph::Chevron, 16, QColor(0x94, 0xA3, 0xB8)));
    row->addWidget(chevron);
    return frame;
}

// The on or off look is fixed when the chip is made. A click goes to selectSection, whose rebuild
// replaces all the chips, so the property never changes on a living button, which Qt would not
// restyle by itself.
QWidget* Reports::chip(const QString& key, const QString& label, int count, QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("%1  %2").arg(label).arg(count), parent);
    button->setObjectName(QStringLiteral("reportsChip:") + key);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(32);
    button->setProperty("chip", key == m_selected ? QStringLiteral("on") : QStringLiteral("off"));
    connect(button, &QPushButton::clicked, this, [this, key] { selectSection(key); });
    return button;
}

// The badge shows how many reports of the section the user may open, the same number as on the
// section's chip. The tile and the badge carry their own style sheets, since the menu's sheet has
// rules by card accent and none for sections.
QWidget* Reports::sectionHeader(ReportSection section, int count, QWidget* parent)
{
    const S& s = S::of(this);
    const QColor color = sectionColor(section);
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("reportsSection:") + sectionKey(section));
    auto* row = ui::row(header, {0, 6, 0, 0});
    auto* tile = new QLabel(header);
    tile->setFixedSize(30, 30);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(report_glyphs::pixmap(Glyph::Analytics, 16, color));
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;").arg(tinted(color).name(QColor::HexArgb)));
    row->addWidget(tile);
    auto* title = new QLabel(sectionTitle(s, section), header);
    ui::setTextLook(title, 16, 700, kInk);
    row->addWidget(title);
    auto* badge = new QLabel(QString::number(count), header);
    badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 9px; padding: 1px 8px; font-size: 12px;")
                             .arg(tinted(color).name(QColor::HexArgb), color.name()));
    row->addWidget(badge);
    row->addStretch(1);
    return header;
}

} // namespace orvella::reports
