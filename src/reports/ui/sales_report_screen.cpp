/*
 * Lists a period's sales as hand-painted cards under four summary figures. The constructor gives
 * the card painter its callbacks, sets the click handlers and starts the list from its provider.
 * When the state changes, showState reads the list and sends its sums to the summary, while
 * paintCard draws single records of the same index. Card clicks and button presses both end in
 * openSale, which leads to a PDF hook or to the invoice page. Tooltips, glyphs and CardAction
 * share one button order, so a change to one goes with a change to the others.
 */
#include "reports/ui/sales_report_screen.h"

#include "core/documents/format/number_format.h"
#include "core/platform/clock.h"
#include "core/report/report_export.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/l10n/s.h"
#include "reports/ui/list_report_support.h"
#include "reports/logic/report_providers.h"
#include "reports/logic/sale_report_export.h"
#include "core/report/ui/card_paint.h"
#include "reports/ui/report_colours.h"

#include <QPainter>

namespace orvella::reports {

namespace cp = card_paint;
using report_glyphs::Glyph;

namespace {

using namespace colours;
const QColor kOrange(0xF9, 0x73, 0x16);

ReportScreenSpec salesReportSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("salesReportScreen");
    spec.title = s.salesReport();
    spec.period = PeriodFilterPolicy::salesReport();
    spec.exports = ReportScreenSpec::listExports(s, QStringLiteral("salesReport"), QStringLiteral("PDF Report"),
                                                 QStringLiteral("Excel Report"));
    return spec;
}

} // namespace

SalesReportScreen::SalesReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : PeriodCardListScreen(context, salesReportSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    cardPainter().paintFn = [this](QPainter& p, const QRect& r, int i, bool h, int a) { paintCard(p, r, i, h, a); };
    // Without a business a card has no buttons. The footer loop in paintCard takes its count from
    // here too, so none are drawn either.
    cardPainter().actionCountFn = [this](int) { return business() ? 4 : 0; };
    cardPainter().actionRectFn = [](const QRect& rect, int, int action) { return invoiceActionRect(rect, action); };
    cardPainter().tooltipFn = [](int, int action) {
        // Indexed by action in the order of CardAction, from 0 for PdfInvoice to 3 for
        // ViewDetails. A fifth button would need an entry here, one in the glyph array of
        // paintCard and a higher count above.
        static const char* tips[] = {"PDF Invoice", "Print Invoice", "Share", "View Details"};
        return QString::fromLatin1(tips[action]);
    };
    // The summary and the cards flow as their defaults have them.
    setCardPage({.cards = {.cardHeight = 196},
                 .emptyName = QStringLiteral("salesReportEmpty"),
                 .emptyCaption = S::current().addSale(),
                 .emptyAtTop = false});

    // A click on a card takes the same path as its View Details button.
    openOnClick(cards(), [this](const sales::SalesTransactionModel& sale, const BusinessInformationModel& shop) {
        openSale(sale, shop, ViewDetails);
    });
    runOnAction(cards(), [this](const sales::SalesTransactionModel& sale, const BusinessInformationModel& shop,
                                int action) { openSale(sale, shop, action); });
    startList(
        filteredSaleProvider, [](const auto& list) { return SaleSearchIndex(list, SaleSearch::SellerOrInvoice); },
        generateSaleReportPdf, generateSaleReportExcel);
}

SalesReportScreen::~SalesReportScreen() = default;

void SalesReportScreen::showState()
{
    // When no list could be read the update ends here, so the sums below come only from a list
    // that was read.
    if (!readList())
        return;
    const SaleSearchIndex::Sums sums = records().sums();
    const S& s = S::of(this);
    showCards({{s.totalSales(), reportMoney(sums.total), kGreen, Glyph::Money},
               {s.paidAmount(), reportMoney(sums.paid), kBlue, Glyph::Wallet},
               {s.balanceDue(), reportMoney(sums.due), kAmber, Glyph::Receipt},
               {s.salesList(), QString::number(sums.count), kViolet, Glyph::Analytics}});
}

// One sale per card: customer line, date and status line, the amounts box and the footer with
// the item count and the invoice buttons.
void SalesReportScreen::paintCard(QPainter& painter, const QRect& rect, int index, bool cardHovered, int hovered) const
{
    // The index counts the records left by the search, not the whole period, so the same index can
    // name another sale once the search text changes.
    const sales::SalesTransactionModel& s = records().shownAt(index);
    const S& texts = S::of(this);
    cp::cardBox(painter, rect, cardHovered);
    const QRect inner = rect.adjusted(14, 12, -14, -12);

    // Customer line.
    const QString customer = saleCardCustomer(s, texts.guest());
    const QRect badge(inner.left(), inner.top(), 36, 36);
    // A sale whose customer text is empty still gets a letter in its badge, a "C".
    cp::initialBadge(painter, badge, customer.isEmpty() ? QStringLiteral("C") : customer.left(1).toUpper());
    const QString invoice = QStringLiteral("#") + s.invoiceNumber.value_or(QString());
    // The chip is drawn before the name because the box it returns sets how far the name may run.
    const QRect chipBox = cp::chip(painter, QRect(inner.left(), inner.top(), inner.width(), 36), invoice, cp::kBrand,
                                   cp::kSurface, true);
    // With the badge covering x 14 to 49 and the chip starting at 300, the name starts at 59 and
    // is 300 - 49 - 18 = 233 wide. It then ends at 291, which leaves 8 pixels clear before the
    // chip.
    const QRect nameBox(badge.right() + 10, inner.top(), chipBox.left() - badge.right() - 18, 36);
    const QString phone = s.party.phone.value_or(QString());
    // A phone number splits the 36 pixel row into two halves of 18, name over phone. Without one
    // the name has the full height.
    if (phone.isEmpty()) {
        cp::text(painter, nameBox, customer, cp::font(15, QFont::Bold), cp::kInk);
    } else {
        cp::text(painter, nameBox.adjusted(0, 0, 0, -18), customer, cp::font(15, QFont::Bold), cp::kInk);
        cp::text(painter, nameBox.adjusted(0, 18, 0, 0), phone, cp::font(12), cp::kMuted);
    }

    // Date and status.
    const int dateTop = inner.top() + 44;
    const QRect dateRow(inner.left(), dateTop, inner.width(), 22);
    report_glyphs::paint(painter, QRectF(dateRow.left(), dateRow.top() + 3, 16, 16), Glyph::Calendar, cp::kMuted);
    // The screen's clock decides what counts as today, and the system date stands in when there is
    // no clock.
    const QDate today = clock() ? clock()->now().date() : QDate::currentDate();
    cp::text(painter, dateRow.adjusted(22, 0, -160, 0), saleCardDate(s.saleDate, QStringLiteral("dd MMM, yyyy"), today),
             cp::font(13), cp::kMuted);
    // This is the room still free for chips. The returned tag takes the right end first and moves
    // the right edge to 6 less than its own left, so the status chip lands beside it and not on
    // top of it.
    QRect right = dateRow;
    // A missing list of returns and an empty one both mean that nothing was returned.
    if (s.salesReturns && !s.salesReturns->isEmpty()) {
        const QRect tag = cp::chip(painter, right, texts.returned(), Qt::white, kOrange, true, 11);
        right.setRight(tag.left() - 6);
    }
    const SaleStatus status = saleStatus(s);
    const QString statusText = status == SaleStatus::Paid      ? texts.paid()
                               : status == SaleStatus::Partial ? QStringLiteral("Partial")
                                                               : texts.unPaid();
    cp::chip(painter, right, statusText, saleStatusColor(status), cp::faded(saleStatusColor(status), 28), true);

    // Amounts.
    const QRect amounts(inner.left(), dateTop + 30, inner.width(), 48);
    // Saving and restoring keeps the missing pen and the surface brush from leaking into what is
    // painted next.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(cp::kSurface);
    painter.drawRoundedRect(amounts, 8, 8);
    painter.restore();
    const double due = amountOf(s.dueAmount);
    const QList<std::tuple<QString, QString, QColor>> columns{
        {texts.total(), reportMoney(amountOf(s.totalAmount)), cp::kInk},
        {texts.paid(), reportMoney(amountOf(s.paidAmount)), saleStatusColor(SaleStatus::Paid)},
        {texts.due(), reportMoney(due), due > 0 ? kRose : cp::kMuted}};
    // The division drops the remainder: a box 400 wide gives thirds of 133, so the cells start 10,
    // 143 and 276 from its left edge and are 119 wide each.
    const int third = amounts.width() / 3;
    for (int c = 0; c < 3; ++c) {
        const QRect cell(amounts.left() + c * third + 10, amounts.top() + 4, third - 14, amounts.height() - 8);
        cp::text(painter, cell.adjusted(0, 0, 0, -20), std::get<0>(columns.at(c)), cp::font(11), cp::kMuted);
        cp::text(painter, cell.adjusted(0, 18, 0, 0), std::get<1>(columns.at(c)), cp::font(14, QFont::Bold),
                 std::get<2>(columns.at(c)));
    }

    // Footer.
    const QRect footer(inner.left(), rect.bottom() - 12 - 30, inner.width(), 30);
    if (s.salesDetails && !s.salesDetails->isEmpty())
        cp::text(painter, footer, QStringLiteral("%1 Items").arg(s.salesDetails->size()), cp::font(12), cp::kMuted);
    static const Glyph glyphs[] = {Glyph::Pdf, Glyph::Print, Glyph::Share, Glyph::Eye};
    // Count and rectangles come from the callbacks set in the constructor, so the layout of the
    // buttons is defined in one place.
    for (int a = 0; a < cardPainter().actionCount(index); ++a)
        cp::iconButton(painter, cardPainter().actionRect(rect, index, a), glyphs[a], hovered == a);
}

void SalesReportScreen::openSale(const sales::SalesTransactionModel& sale, const BusinessInformationModel& shop,
                                 int action)
{
    const BusinessInformationModel businessCopy = shop;
    switch (CardAction(action)) {
    case PdfInvoice:
    case Share:
        // Without this hook the press does nothing. The last argument tells the two buttons apart:
        // true for Share, false for PDF Invoice.
        if (m_hooks.saleInvoicePdf)
            m_hooks.saleInvoicePdf(this, sale, businessCopy, action == Share);
        return;
    case PrintInvoice:
    case ViewDetails:
        break;
    }
    // Print Invoice and View Details meet here and open the same page. With no saleInvoice hook,
    // pushInvoicePage gets a null page along with the hooks.
    pushInvoicePage(this, m_hooks, m_hooks.saleInvoice ? m_hooks.saleInvoice(sale, businessCopy) : nullptr);
}

} // namespace orvella::reports
