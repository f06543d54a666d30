/*
 * Shows the returns of a period, either sales or purchases, with one screen class for both. The
 * constructor fixes the kind, fills the painter's callbacks, builds the page, registers the
 * exports and binds the period's provider. After that, showState reads the provider, keeps the
 * list for that kind and refreshes the figures and the grid. The grid works by position: the
 * callbacks turn an index into a record of the searched list, and shownLines gives the texts that
 * the paint methods lay out. Clicks come back as the same index to runAction and open, which pass
 * the record and the business to the hooks.
 */
#include "reports/ui/return_report_screen.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_export.h"
#include "core/report/ui/report_summary_cards.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/centred_empty_state.h"
#include "core/l10n/s.h"
#include "reports/logic/report_providers.h"
#include "reports/logic/return_report_export.h"
#include "reports/logic/sale_report_rows.h"
#include "core/report/ui/card_paint.h"
#include "reports/ui/report_colours.h"

#include <QPainter>
#include <QVBoxLayout>

namespace orvella::reports {

namespace cp = card_paint;
using report_glyphs::Glyph;

namespace {

using namespace colours;

// A free function that takes the kind as an argument, because its result goes to the base class
// constructor, before m_kind or any other member exists.
ReportScreenSpec returnSpec(const S& s, ReturnReportScreen::Kind kind)
{
    const bool sales = kind == ReturnReportScreen::Kind::Sales;
    const QString name = sales ? QStringLiteral("salesReturnReport") : QStringLiteral("purchaseReturnReport");
    ReportScreenSpec spec;
    spec.objectName = name;
    spec.title = sales ? s.salesReturnReport() : s.purchaseReturnReport();
    // Only the purchase kind sets a right here; the sales kind leaves the spec's default.
    if (!sales)
        spec.right = QStringLiteral("purchase-return-reports.read");
    spec.searchHint = s.searchH();
    // Both kinds start from the sales report's policy and then override the custom date label and
    // the placeholders.
    PeriodFilterPolicy policy = PeriodFilterPolicy::salesReport();
    policy.customLabel = CustomDateLabel::CustomerDate;
    policy.placeholders = sales ? PeriodFilterPolicy::Placeholders::Localised : PeriodFilterPolicy::Placeholders::Fixed;
    spec.period = policy;
    spec.customLabel = CustomDateLabel::CustomerDate;
    // The order matters: the constructor attaches its handlers by position, 0 for the PDF and 1
    // for the spreadsheet.
    spec.exports = ReportScreenSpec::listExports(s, name, sales ? QStringLiteral("PDF Report") : QStringLiteral("PDF"),
                                                 sales ? QStringLiteral("Excel Report") : QStringLiteral("Excel"));
    return spec;
}

} // namespace

ReturnReportScreen::ReturnReportScreen(AppContext& context, Kind kind, ReportHooks hooks, QWidget* parent)
    : ReportScreenFrame(context, returnSpec(S::current(), kind), parent)
    , m_kind(kind)
    , m_hooks(std::move(hooks))
{
    const bool sales = kind == Kind::Sales;
    // The count is that of the searched list, so each index the painter receives is a place in
    // shown(), not in the whole list.
    m_painter.countFn = [this] { return int(shown().size()); };
    // The kind is captured by value because the callback runs long after this constructor's locals
    // are gone.
    m_painter.paintFn = [this, sales](QPainter& p, const QRect& r, int i, bool h, int a) {
        sales ? paintSale(p, r, i, h, a) : paintPurchase(p, r, i, h, a);
    };
    if (sales) {
        // Without a business record a sale card has no actions. paintSale leaves out the icons on
        // the same condition, so the two must change together.
        m_painter.actionCountFn = [this](int) { return business() ? 3 : 0; };
        m_painter.actionRectFn = [](const QRect& rect, int, int action) { return invoiceActionRect(rect, action, 3); };
        m_painter.tooltipFn = [this](int, int action) {
            // Action numbers index this array: 0 PDF, 1 share, 2 details. The glyphs in paintSale
            // and the branches in runAction follow the same order.
            const QString tips[] = {QStringLiteral("PDF Invoice"), S::of(this).share(), QStringLiteral("View Details")};
            return tips[action];
        };
    } else {
        // On the fourth line of the row, at its right end.
        setInvoiceButtons(m_painter, this, [this] { return business() != nullptr; }, [](const QRect& rect, int button) {
            // Places the buttons from the right: the last starts at rect.right() - 36 (8 + 34 -
            // 6), and each one before it 34 px further left. The top, 8 + 3 * 28 = 92 px down, is
            // that of line(3) in paintPurchase, so a change of line height there must be made here
            // too.
            const int size = 28;
            return QRect(rect.right() - 8 - (kInvoiceButtons - button) * (size + 6) + 6, rect.top() + 8 + 3 * 28, size,
                         size);
        });
    }

    auto* page = new QWidget;
    auto* column = ui::column(page, {0, 0, 0, 0}, 16);
    ReportSummaryLayout summary;
    summary.columns = [](int) { return 2; };
    summary.gap = [](int) { return 16; };
    summary.cardHeight = 80;
    summary.valueFirst = true;
    m_summary = new ReportSummaryCards(summary, page);
    column->addWidget(m_summary);
    ReportCardLayout layout;
    if (sales) {
        // The limits are exclusive: a width of 1000 gives two columns and 1001 three, while 600
        // still gives one.
        layout.columns = [](int width) { return width > 1000 ? 3 : width > 600 ? 2 : 1; };
        layout.gap = 16;
        // The last text line in paintSale ends 128 px down (12 + 96 + 20), which leaves 42 px of
        // the card below it.
        layout.cardHeight = 170;
    } else {
        layout.columns = [](int) { return 1; };
        layout.gap = 0;
        // Four lines of 28 px plus 8 px above and below make 128. With no gap, the rule drawn at
        // the bottom of each row is what separates them.
        layout.cardHeight = 128;
    }
    m_grid = new ReportCardGrid(m_painter, layout, page);
    column->addWidget(m_grid);
    m_empty = new QWidget(page);
    m_empty->setObjectName(objectName() + QStringLiteral("Empty"));
    m_emptyColumn = ui::column(m_empty, {0, 0, 0, 0});
    m_emptyColumn->addWidget(
        new CentredEmptyState(sales ? S::current().pleaseAddASalesReturn() : S::current().addNewPurchase(), m_empty), 0,
        Qt::AlignHCenter);
    column->addWidget(m_empty);
    column->addStretch();
    setDataPage(page);

    connect(m_grid, &ReportCardGrid::actionClicked, this, &ReturnReportScreen::runAction);
    connect(m_grid, &ReportCardGrid::cardClicked, this, &ReturnReportScreen::open);
    // Exports use all(), so a search doesn't narrow them. The list and the period's dates are read
    // when the export runs, not when it is registered here.
    setDocumentExport(0, [this](const DocumentServices& services, const ReportBusiness& shop) {
        if (m_kind == Kind::Sales)
            generateSaleReturnReportPdf(services, this, m_sales.all(), shop, periodFilter().periodStart(),
                                        periodFilter().periodEnd());
        else
            generatePurchaseReturnReportPdf(services, this, m_purchases.all(), shop, periodFilter().periodStart(),
                                            periodFilter().periodEnd());
    });
    setDocumentExport(1, [this](const DocumentServices& services, const ReportBusiness& shop) {
        if (m_kind == Kind::Sales)
            generateSaleReturnReportExcel(services, m_sales.all(), shop, periodFilter().periodStart(),
                                          periodFilter().periodEnd());
        else
            generatePurchaseReturnReportExcel(services, m_purchases.all(), shop, periodFilter().periodStart(),
                                              periodFilter().periodEnd());
    });
    // The provider bound for each kind must be the one showState reads for it.
    if (sales)
        bindPeriod(filteredSaleReturnedProvider);
    else
        bindPeriod(filterPurchaseReturnProvider);
    // Kept last: showState uses the summary, grid and empty widgets without null checks, so they
    // must exist before it can run.
    start();
}

ReturnReportScreen::~ReturnReportScreen() = default;

// When nothing has been read, the old list stays untouched. Otherwise the records are replaced
// along with their index, and the current search text is applied again so that it filters the new
// records too.
template<typename T>
bool ReturnReportScreen::take(const std::optional<QList<T>>& read, ReportList<T, UserInvoiceIndex>& list)
{
    if (!read)
        return false;
    list.take(*read, [](const QList<T>& records) { return UserInvoiceIndex(records, true); });
    list.search(searchText());
    // Emptiness is judged on the whole list, so a search that matches nothing does not make the
    // exports count as empty.
    setExportsAvailable(business() != nullptr, list.all().isEmpty());
    return true;
}

// Both lists give their places in the same vector type, so counts and bounds checks need no test
// of the kind; only fetching a record does.
const std::vector<int>& ReturnReportScreen::shown() const
{
    return m_kind == Kind::Sales ? m_sales.shown() : m_purchases.shown();
}

// Reads the provider of this screen's kind and brings the page in line with it. The list must be
// stored first, since the sums, the visibility and the grid's callbacks all draw on it.
void ReturnReportScreen::showState()
{
    const bool sales = m_kind == Kind::Sales;
    // With no data at hand the page keeps what it showed before.
    if (sales ? !take(readPeriod(filteredSaleReturnedProvider), m_sales)
              : !take(readPeriod(filterPurchaseReturnProvider), m_purchases))
        return;
    const UserInvoiceIndex::Sums sums = sales ? m_sales.sums() : m_purchases.sums();
    const S& s = S::of(this);
    // The second figure differs by kind: the returned amount for sales, the balance due for
    // purchases.
    if (sales)
        m_summary->setCards({{s.totalSales(), reportMoney(sums.total), kGreen, Glyph::Money},
                             {s.returnedAmount(), reportMoney(sums.returned), kReportOrange, Glyph::Receipt}});
    else
        m_summary->setCards({{s.totalPurchase(), reportMoney(sums.total), kGreen, Glyph::Money},
                             {s.balanceDue(), reportMoney(sums.due), kReportOrange, Glyph::Receipt}});
    // The sales twin hides its figures with nothing left; the purchase twin keeps them.
    m_summary->setVisible(!shown().empty() || !sales);
    // Exactly one of the grid and the empty notice is visible.
    m_grid->setVisible(!shown().empty());
    m_empty->setVisible(shown().empty());
    // Sets the notice 15% of the window's height down, for example 120 px in a window 800 px high.
    m_emptyColumn->setContentsMargins(0, int(0.15 * window()->height()), 0, 0);
    m_grid->reload();
}

// The paint methods pick these texts by position, so adding or moving an entry means changing
// their lines.at() calls too. The index is not checked here; it must be a valid place in shown().
QStringList ReturnReportScreen::shownLines(int index) const
{
    const S& s = S::of(this);
    const QString symbol = orvella::currency();
    if (m_kind == Kind::Sales) {
        const sales::SalesTransactionModel& sale = m_sales.shownAt(index);
        return {saleCardCustomer(sale, s.guest()), QStringLiteral("#") + sale.invoiceNumber.value_or(QString()),
                screenDate(sale.saleDate, QStringLiteral("dd MMM, yyyy")),
                s.total() + QStringLiteral(": ") + symbol + formatPointNumber(amountOf(sale.totalAmount)),
                s.returnedAmount() + QStringLiteral(": ") + symbol
                    + formatPointNumber(returnedAmount(sale).toDouble())};
    }
    const purchases::PurchaseTransaction& p = m_purchases.shownAt(index);
    // Paid is worked out, not read: a total of 500 with 120 due gives 380.
    const double paid = amountOf(p.totalAmount) - amountOf(p.dueAmount);
    return {p.party && p.party->name ? *p.party->name : QString(),
            QStringLiteral("#") + p.invoiceNumber.value_or(QString()),
            amountOf(p.dueAmount) <= 0 ? s.paid() : s.unPaid(),
            screenDate(p.purchaseDate, QStringLiteral("MMM d, yyyy")),
            s.total() + QStringLiteral(" : ") + symbol + (p.totalAmount ? p.totalAmount->toString() : QString()),
            s.paid() + QStringLiteral(" : ") + symbol + realQString(paid),
            s.returnAmount() + QStringLiteral(": ") + symbol + returnedAmount(p).toString()};
}

void ReturnReportScreen::paintSale(QPainter& painter, const QRect& rect, int index, bool cardHovered, int hovered) const
{
    const sales::SalesTransactionModel& sale = m_sales.shownAt(index);
    const QStringList lines = shownLines(index);
    cp::cardBox(painter, rect, cardHovered);
    const QRect inner = rect.adjusted(14, 12, -14, -12);
    const QRect badge(inner.left(), inner.top(), 36, 36);
    cp::initialBadge(painter, badge, lines.at(0).left(1).toUpper());
    // Drawn before the name because the width of the name depends on where this chip starts.
    const QRect chipBox = cp::chip(painter, QRect(inner.left(), inner.top(), inner.width(), 36), lines.at(1), cp::kBrand,
                                   cp::kSurface, true);
    // Starts 10 px after the badge and stops 8 px short of the chip, hence the 18 taken off the
    // width. The 36 px height is then split into halves, name above and phone below.
    const QRect nameBox(badge.right() + 10, inner.top(), chipBox.left() - badge.right() - 18, 36);
    cp::text(painter, nameBox.adjusted(0, 0, 0, -18), lines.at(0), cp::font(15, QFont::Bold), cp::kInk);
    cp::text(painter, nameBox.adjusted(0, 18, 0, 0), sale.party.phone.value_or(QString()), cp::font(12), cp::kMuted);
    const QRect dateRow(inner.left(), inner.top() + 44, inner.width(), 22);
    cp::text(painter, dateRow, lines.at(2), cp::font(13), cp::kMuted);
    const SaleStatus status = saleStatus(sale);
    const S& s = S::of(this);
    QRect right = dateRow;
    // The returned tag takes the right end first; the row's right edge then moves to 6 px left of
    // it, so the status chip sits beside the tag instead of over it.
    const QRect tag = cp::chip(painter, right, s.returned(), Qt::white, QColor(0xF9, 0x73, 0x16), true, 11);
    right.setRight(tag.left() - 6);
    cp::chip(painter, right,
             status == SaleStatus::Paid      ? s.paid()
             : status == SaleStatus::Partial ? QStringLiteral("Partial Paid")
                                             : s.unPaid(),
             saleStatusColor(status), cp::faded(saleStatusColor(status), 26), true);
    cp::text(painter, QRect(inner.left(), inner.top() + 74, inner.width(), 20), lines.at(3), cp::font(13, QFont::Bold),
             cp::kInk);
    cp::text(painter, QRect(inner.left(), inner.top() + 96, inner.width(), 20), lines.at(4), cp::font(13, QFont::Bold),
             kReportOrange);
    if (!business())
        return;
    static const Glyph glyphs[] = {Glyph::Pdf, Glyph::Share, Glyph::Eye};
    for (int a = 0; a < 3; ++a)
        cp::iconButton(painter, invoiceActionRect(rect, a, 3), glyphs[a], hovered == a);
}

// Lays the row out as four 28 px lines, most of them holding one text at the left and another at
// the right.
void ReturnReportScreen::paintPurchase(QPainter& painter, const QRect& rect, int index, bool cardHovered, int hovered) const
{
    const QStringList lines = shownLines(index);
    if (cardHovered)
        painter.fillRect(rect, cp::kSurface);
    const QRect inner = rect.adjusted(8, 8, -8, -8);
    const int h = 28;
    auto line = [&](int row) { return QRect(inner.left(), inner.top() + row * h, inner.width(), h); };
    // Leaves 160 px at the right for the invoice number, which is drawn on the same line.
    cp::text(painter, line(0).adjusted(0, 0, -160, 0), lines.at(0), cp::font(15, QFont::Bold), cp::kInk);
    cp::text(painter, line(0), lines.at(1), cp::font(13), cp::kMuted, Qt::AlignRight | Qt::AlignVCenter);
    // The colour comes from comparing the text itself, so shownLines must keep using the same
    // paid() string for this entry.
    const QColor badge = lines.at(2) == S::of(this).paid() ? kReportGreen : kReportRed;
    cp::chip(painter, line(1), lines.at(2), badge, cp::faded(badge, 26), false);
    cp::text(painter, line(1), lines.at(3), cp::font(13), cp::kMuted, Qt::AlignRight | Qt::AlignVCenter);
    cp::text(painter, line(2), lines.at(4), cp::font(13), cp::kInk);
    cp::text(painter, line(2), lines.at(5), cp::font(13), cp::kInk, Qt::AlignRight | Qt::AlignVCenter);
    cp::text(painter, line(3), lines.at(6), cp::font(13), cp::kInk);
    // Saving and restoring keeps the border pen from carrying over into what is painted next.
    painter.save();
    painter.setPen(QPen(cp::kBorder, 1));
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter.restore();
    paintInvoiceButtons(painter, m_painter, this, rect, index, hovered, business() != nullptr, line(3));
}

// Carries out a button click. For sales, 0 and 1 both go to the PDF hook, with 1 setting its share
// flag, and 2 opens the details as a click on the card does.
void ReturnReportScreen::runAction(int index, int action)
{
    const BusinessInformationModel* record = business();
    // The index is checked against the list as it is now; with five records shown, 5 is already
    // refused.
    if (!record || index < 0 || index >= int(shown().size()))
        return;
    if (m_kind == Kind::Sales) {
        if (action == 2) {
            open(index);
            return;
        }
        if (m_hooks.saleInvoicePdf)
            m_hooks.saleInvoicePdf(this, m_sales.shownAt(index), *record, action == 1);
        return;
    }
    if (action == PrintButton || !m_hooks.purchaseInvoicePdf)
        return; // the receipt printer is reached from here only on the mobile target
    m_hooks.purchaseInvoicePdf(this, m_purchases.shownAt(index), *record,
                               invoicePdfAction(action, ReportPdfAction::Preview));
}

// Reached by a click on a card or row of either kind, and by the details button of a sale.
void ReturnReportScreen::open(int index)
{
    const BusinessInformationModel* record = business();
    if (!record || index < 0 || index >= int(shown().size()))
        return;
    // Stays null when the hook for the kind is not set, and is passed on to pushInvoicePage even
    // then.
    QWidget* page = nullptr;
    if (m_kind == Kind::Sales)
        page = m_hooks.saleInvoice ? m_hooks.saleInvoice(m_sales.shownAt(index), *record) : nullptr;
    else
        page = m_hooks.purchaseInvoice ? m_hooks.purchaseInvoice(m_purchases.shownAt(index), *record) : nullptr;
    pushInvoicePage(this, m_hooks, page);
}

} // namespace orvella::reports
