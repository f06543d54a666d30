/*
 * Shows the running profit or loss of each product in a searchable table, with four summary cards
 * above it and a PDF export. The constructor builds all widgets once and binds the screen to the
 * product provider; after that showState does the updating. It copies the product list, filters it
 * into a list of indexes, and refreshes cards, table and empty notice from those two members. The
 * table model only points at them, so it has to be reset whenever they change. Without the
 * products right, a denied panel takes the place of the content.
 */
#include "reports/ui/product_wise_profit_screen.h"

#include "core/documents/format/number_format.h"
#include "core/period/refresh_guard.h"
#include "core/report/ui/held_report_screen.h"
#include "core/report/ui/report_glyphs.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/empty_widget.h"
#include "core/l10n/s.h"
#include "reports/ui/list_report_support.h"
#include "products/logic/product_providers.h"
#include "reports/logic/loss_profit_export.h"
#include "reports/logic/product_wise_profit.h"
#include "reports/ui/profit_report_widgets.h"

#include <QAbstractTableModel>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace orvella::reports {

namespace {

using products::Product;
using profit_widgets::Trend;

const QColor kGreen(0x16, 0xA3, 0x4A);
const QColor kRed(0xDC, 0x26, 0x26);
const QColor kBlue(0x25, 0x63, 0xEB);
const QColor kOrange(0xEA, 0x58, 0x0C);
const QColor kViolet(0x7C, 0x3A, 0xED);
const QColor kGrey(0x94, 0xA3, 0xB8);
const QColor kInk(0x0F, 0x17, 0x2A);

constexpr int kRowHeight = 40;
// Limits the height of the table, not its rows: further rows are reached by scrolling inside it.
constexpr int kMaxVisibleRows = 14;

// "+" for a net of 0 or more, "-" below, then the amount without its sign.
QString signedMoney(double value)
{
    return (value >= 0 ? QStringLiteral("+") : QStringLiteral("-")) + reportMoney(std::abs(value), true);
}

ReportScreenSpec productWiseSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("productWiseProfit");
    spec.title = s.productWiseProfitAndLoss();
    // The right gates the product area only (the period row and the search stay), so the
    // screen checks it itself.
    spec.search = ReportScreenSpec::Search::AsTyped;
    spec.searchHint = s.searchH();
    spec.period = PeriodFilterPolicy::productWiseProfit();
    // The only export, so it is index 0, the one the constructor ties to exportPdf.
    spec.exports = {ReportScreenSpec::pdfReport(QStringLiteral("productWisePdf"), QStringLiteral("products.read"),
                                                s.listIsEmpty())};
    return spec;
}

// The table's rows: the listed products of the screen, in order.
class ProductWiseModel final : public QAbstractTableModel
{
public:
    explicit ProductWiseModel(QObject* parent)
        : QAbstractTableModel(parent)
    {
    }

    void reset(const QList<Product>* products, const std::vector<qsizetype>* shown)
    {
        // The model stores pointers and copies nothing, so both containers must outlive it. The
        // reset makes the view drop what it knew about the former rows, even when the same two
        // addresses are passed again.
        beginResetModel();
        m_products = products;
        m_shown = shown;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Before the first reset there is no index list, and the table counts as empty. A valid
        // parent has no rows because this is a flat table.
        return parent.isValid() || !m_shown ? 0 : int(m_shown->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 5; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        const S& s = S::current();
        switch (section) {
        case 0:
            return s.product();
        case 1:
            return s.code();
        case 2:
            return s.profit();
        case 3:
            return s.loss();
        default:
            return QStringLiteral("Net Result");
        }
    }

    // Gives the text of a cell for both the view and tableRows, so the two cannot differ. The row
    // must be below rowCount, as productAt does no check of its own.
    QString text(int row, int column) const
    {
        const Product& product = productAt(row);
        const ProfitParts parts = profitParts(product.totalProfitLoss);
        const QString zero = orvella::currency() + QStringLiteral(" 0");
        switch (column) {
        case 0:
            return product.productName.value_or(QStringLiteral("N/A"));
        case 1:
            // The "-" is also a signal: CodeChipDelegate leaves out the chip when it meets exactly
            // this text. Change both together.
            return product.productCode.value_or(QStringLiteral("-"));
        case 2:
            // A part that is not above 0 shows as the currency with a bare 0 and no sign, which
            // goes with the grey used for it in data.
            return parts.profit > 0 ? QStringLiteral("+") + reportMoney(parts.profit, true) : zero;
        case 3:
            return parts.loss > 0 ? QStringLiteral("-") + reportMoney(parts.loss, true) : zero;
        default:
            return signedMoney(parts.value);
        }
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int row = index.row();
        const int column = index.column();
        if (role == Qt::DisplayRole)
            return text(row, column);
        const ProfitParts parts = profitParts(productAt(row).totalProfitLoss);
        // The trend icon sits beside the product name and follows the sign of the value, with a
        // flat one for exactly 0.
        if (role == Qt::DecorationRole && column == 0)
            return profit_widgets::trendPixmap(parts.value > 0   ? Trend::Rising
                                               : parts.value < 0 ? Trend::Falling
                                                                 : Trend::Flat,
                                               18);
        if (role == Qt::ForegroundRole) {
            switch (column) {
            case 2:
                return parts.profit > 0 ? kGreen : kGrey;
            case 3:
                return parts.loss > 0 ? kRed : kGrey;
            case 4:
                // A net of 0 is neither green nor red: its text carries a "+" from signedMoney,
                // but it keeps the ink colour and the flat icon.
                return parts.value > 0 ? kGreen : parts.value < 0 ? kRed : kInk;
            default:
                return kInk;
            }
        }
        if (role == Qt::TextAlignmentRole)
            return column == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
        return {};
    }

private:
    // Two steps: the row picks an entry of the index list, and that entry picks the product. With
    // indexes 2 and 5 shown, row 1 is product 5. The indexes fit only the list they were filtered
    // from, so the two must be replaced as a pair.
    const Product& productAt(int row) const { return m_products->at(m_shown->at(std::size_t(row))); }

    const QList<Product>* m_products = nullptr;
    const std::vector<qsizetype>* m_shown = nullptr;
};

// The code column: the code in a small rounded chip ("-" without a chip).
class CodeChipDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        QStyledItemDelegate::paint(painter, background, index);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QFontMetrics metrics(option.font);
        // The chip is the text plus 16 pixels, but leaves at least 8 pixels of the cell free. In a
        // cell of 130, a text of 50 gives a chip of 66, while a text of 150 is held to 122 and
        // shortened to fit 114.
        const int width = std::min(metrics.horizontalAdvance(text) + 16, option.rect.width() - 8);
        const QRect chip(option.rect.center().x() - width / 2, option.rect.center().y() - 11, width, 22);
        if (text != QLatin1String("-")) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0xF1, 0xF5, 0xF9));
            painter->drawRoundedRect(chip, 6, 6);
        }
        painter->setPen(QColor(0x47, 0x55, 0x69));
        painter->drawText(chip, Qt::AlignCenter, metrics.elidedText(text, Qt::ElideRight, chip.width() - 8));
        painter->restore();
    }
};

} // namespace

// Builds the page from the top down and leaves loading to the end. The base class is constructed
// first, which is why clock() can already be used for the guard in the initializer list.
ProductWiseProfitScreen::ProductWiseProfitScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, productWiseSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
    , m_reload(new RefreshGuard(std::chrono::milliseconds(600), clock(), this))
{
    const S& s = S::current();
    auto* note = new QLabel(QStringLiteral("Figures are each product's running totals; the period only reloads the list."));
    note->setObjectName(QStringLiteral("productWisePeriodNote"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #64748B; font-size: 12px;"));
    addToTopBar(note);

    auto* page = new QWidget;
    auto* column = ui::column(page, {0, 0, 0, 0}, 0);

    // The denied panel and the content share one column, and showState shows one of them and hides
    // the other.
    m_denied = deniedPanel(QStringLiteral("productWiseDenied"), page);
    column->addWidget(m_denied);

    // The callback runs layoutCards when this area changes size, because the card arrangement
    // depends on its width and not on that of the window.
    m_content = new profit_widgets::ResizeArea([this] { layoutCards(); }, page);
    auto* content = ui::column(m_content, {0, 0, 0, 0}, 16);
    m_cardGrid = new QGridLayout;
    content->addLayout(m_cardGrid);
    // The order is fixed: showState writes profit, loss, net and count to positions 0 to 3 and
    // tints the icon at position 2. The values start empty.
    const QList<profit_widgets::MetricCardData> cards{
        {s.profit(), QString(), profit_widgets::MetricIcon::Rising, kGreen},
        {s.loss(), QString(), profit_widgets::MetricIcon::Falling, kRed},
        {QStringLiteral("Net Balance"), QString(), profit_widgets::MetricIcon::Wallet, kBlue},
        {QStringLiteral("Total Products"), QString(), profit_widgets::MetricIcon::Box, kViolet}};
    for (qsizetype i = 0; i < cards.size(); ++i) {
        QLabel* value = nullptr;
        QLabel* icon = nullptr;
        QWidget* card = profit_widgets::buildMetricCard(cards.at(i), QStringLiteral("productWiseCard%1").arg(i), m_content,
                                                        value, icon);
        m_cards.append(card);
        m_cardValues.append(value);
        m_cardIcons.append(icon);
    }

    auto* model = new ProductWiseModel(this);
    m_table = new QTableView(m_content);
    m_table->setObjectName(QStringLiteral("productWiseTable"));
    m_table->setModel(model);
    m_table->setItemDelegateForColumn(1, new CodeChipDelegate(m_table));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setShowGrid(false);
    // Rows have a fixed height of 40, so a long name must stay on one line.
    m_table->setWordWrap(false);
    m_table->setIconSize(QSize(18, 18));
    // The five columns share the width evenly but none goes below 130, so under 650 pixels the
    // table scrolls sideways.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->horizontalHeader()->setMinimumSectionSize(130);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setStyleSheet(QStringLiteral("QTableView { background: white; alternate-background-color: #F8FAFC;"
                                          " border: 1px solid #E2E8F0; border-radius: 10px; color: #0F172A; }"
                                          "QHeaderView::section { background: #F1F5F9; color: #334155; border: none;"
                                          " padding: 8px; font-weight: 700; }"));
    content->addWidget(m_table);

    m_empty = new EmptyWidget(s.noProductFound(), m_content);
    m_empty->setObjectName(QStringLiteral("productWiseEmpty"));
    content->addWidget(m_empty, 0, Qt::AlignHCenter);
    column->addWidget(m_content);
    column->addStretch(1);
    setDataPage(page);
    // Puts the cards into the grid for the first time; until here they are only children of the
    // content area.
    layoutCards();

    setExportRun(0, [this] { exportPdf(); });
    // Binding and starting come last because showState writes to the labels, cards, table and
    // panels created above.
    bindList(products::productProvider, [this] { return refreshData(); });
    start();
}

ProductWiseProfitScreen::~ProductWiseProfitScreen() = default;

bool ProductWiseProfitScreen::refreshData()
{
    // The provider is given without a period, so choosing another one asks for the same list
    // again. The result goes back through the callback given to bindList.
    return refreshUnlessHeld(*m_reload, products::productProvider);
}

// Brings the whole screen in line with the right, the loaded products and the search text. The
// right is checked on each call, so gaining or losing it takes effect at the next one.
void ProductWiseProfitScreen::showState()
{
    if (!hasRight(QStringLiteral("products.read"))) {
        // The denied panel is part of the data page, so that page has to be showing before the
        // panel can be seen.
        showData();
        m_denied->show();
        m_content->hide();
        setExportsAvailable(false, true);
        return;
    }
    m_denied->hide();
    m_content->show();
    const auto read = readShown(products::productProvider);
    // Nothing to show from the provider: the cards and the table keep what they had.
    if (!read)
        return;
    // A copy owned by the screen, since the model and the PDF export read it after this method has
    // returned. The filter must run on this copy because its indexes point into it.
    m_products = *read;
    m_shown = filterProductWise(m_products, searchText());
    // Gets the filtered indexes along with the products, so the cards follow the search as the
    // table does.
    const ProductWiseTotals totals = productWiseTotals(m_products, m_shown);

    m_cardValues.at(0)->setText(reportMoney(totals.profit, true));
    m_cardValues.at(1)->setText(reportMoney(totals.loss, true));
    m_cardValues.at(2)->setText(signedMoney(totals.net));
    m_cardValues.at(3)->setText(QString::number(totals.count));
    // The wallet is blue from 0 upwards and orange below, the same boundary signedMoney uses for
    // its sign: a net of -20 has a "-" and an orange icon.
    profit_widgets::tintMetricIcon(m_cardIcons.at(2), profit_widgets::MetricIcon::Wallet,
                                   totals.net >= 0 ? kBlue : kOrange);

    static_cast<ProductWiseModel*>(m_table->model())->reset(&m_products, &m_shown);
    // Three products give 120 pixels of rows and 14 give 560; a list of 50 also stays at 560. The
    // header and 4 more pixels are added to that.
    const int rows = std::min(int(m_shown.size()), kMaxVisibleRows);
    m_table->setFixedHeight(m_table->horizontalHeader()->sizeHint().height() + rows * kRowHeight + 4
                            + (m_table->horizontalScrollBar()->isVisible() ? m_table->horizontalScrollBar()->height() : 0));

    const bool none = m_shown.empty();
    for (QWidget* card : m_cards)
        card->setVisible(!none);
    m_table->setVisible(!none);
    m_empty->setVisible(none);
    // Pushes the notice down by 15 percent of the window's height, so 150 pixels in a window of
    // 1000. The margin returns to 0 once there are products.
    m_empty->setContentsMargins(0, none ? int(window()->height() * 0.15) : 0, 0, 0);
    // The PDF asks about the whole list, not the search.
    setExportsAvailable(business() != nullptr, m_products.isEmpty());
}

QStringList ProductWiseProfitScreen::cardValues() const
{
    // Reads the labels themselves, so the result is the formatted text on screen, in card order.
    QStringList values;
    for (const QLabel* value : m_cardValues)
        values << value->text();
    return values;
}

QList<QStringList> ProductWiseProfitScreen::tableRows() const
{
    // The cast relies on the constructor having set a ProductWiseModel; another model on the table
    // would break this and showState. All filtered rows are returned, also those scrolled out of
    // sight.
    const auto* model = static_cast<const ProductWiseModel*>(m_table->model());
    QList<QStringList> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < model->columnCount(); ++column)
            texts << model->text(row, column);
        rows << texts;
    }
    return rows;
}

// Arranges the four cards in one row from 850 pixels of content width, and in two rows of two
// below that.
void ProductWiseProfitScreen::layoutCards()
{
    // A resize can arrive before the content area or its grid exists.
    if (!m_content || !m_cardGrid)
        return;
    const bool wide = m_content->width() >= 850;
    // Skips the work unless the width crossed the limit. On the first call the grid is still
    // empty, so its count differs from the number of cards and they are placed whatever m_wide
    // holds.
    if (m_cardGrid->count() == m_cards.size() && wide == m_wide)
        return;
    m_wide = wide;
    for (QWidget* card : m_cards)
        m_cardGrid->removeWidget(card);
    m_cardGrid->setHorizontalSpacing(wide ? 14 : 12);
    m_cardGrid->setVerticalSpacing(wide ? 14 : 12);
    // Clears all four columns first. After a change from wide to narrow, columns 2 and 3 would
    // otherwise keep their stretch and take up width without holding a card.
    for (int c = 0; c < 4; ++c)
        m_cardGrid->setColumnStretch(c, 0);
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const int index = int(i);
        if (wide)
            m_cardGrid->addWidget(m_cards.at(i), 0, index);
        else
            m_cardGrid->addWidget(m_cards.at(i), index / 2, index % 2);
    }
    for (int c = 0; c < (wide ? 4 : 2); ++c)
        m_cardGrid->setColumnStretch(c, 1);
}

void ProductWiseProfitScreen::resizeEvent(QResizeEvent* event)
{
    ReportScreenFrame::resizeEvent(event);
    // Usually a repeat of the content area's own callback, which the early return in layoutCards
    // makes cheap.
    layoutCards();
}

void ProductWiseProfitScreen::exportPdf()
{
    // Passes the complete product list and not the filtered indexes, so a search does not shorten
    // the PDF. The specification is built only when the callback runs.
    exportScreenPdf(context(), business(), this, [this] { return productWisePdfSpec(m_products); });
}

} // namespace orvella::reports
