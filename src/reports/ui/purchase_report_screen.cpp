/*
 * Shows the purchases of a period as painted cards under two totals, and hands a card's invoice
 * buttons to the purchase PDF hook. The base screen does the listing: the constructor gives it the
 * painter, the button places, the page's measures and the action handler, then starts the list
 * with its provider, its index and the two export functions. After that, showState fills the
 * totals, paintCard draws one card from the record at its index, and runAction answers a button.
 */
#include "reports/ui/purchase_report_screen.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_export.h"
#include "core/session/session.h"
#include "core/runtime/app_context.h"
#include "core/l10n/s.h"
#include "reports/logic/purchase_report_export.h"
#include "reports/logic/report_providers.h"
#include "core/report/ui/card_paint.h"

#include <QPainter>

namespace orvella::reports {

namespace cp = card_paint;
using report_glyphs::Glyph;

namespace {

// This runs before the base class is built, so it takes the texts as an argument and touches no
// member. The prefix "purchaseReport" is what the export buttons' object names start with.
ReportScreenSpec purchaseReportSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("purchaseReportScreen");
    spec.title = s.purchaseReport();
    spec.right = QStringLiteral("purchase-reports.read");
    spec.searchHint = s.searchH();
    spec.period = PeriodFilterPolicy::salesReport();
    spec.exports = ReportScreenSpec::listExports(s, QStringLiteral("purchaseReport"), QStringLiteral("PDF Report"),
                                                 QStringLiteral("Excel Report"));
    return spec;
}

} // namespace

PurchaseReportScreen::PurchaseReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : PeriodCardListScreen(context, purchaseReportSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    // The callbacks capture this, so the screen must outlive the painter that holds them.
    cardPainter().paintFn = [this](QPainter& p, const QRect& r, int i, bool h, int a) { paintCard(p, r, i, h, a); };
    setInvoiceButtons([](const QRect& rect, int button) { return invoiceActionRect(rect, button); });

    // The cards flow as the grid's default has them.
    setCardPage({.summary = {.columns = [](int) { return 2; }, .gap = [](int) { return 16; }},
                 .cards = {.cardHeight = 168},
                 .emptyName = QStringLiteral("purchaseReportEmpty"),
                 .emptyCaption = S::current().addPurchase()});

    runOnAction(cards(), [this](const purchases::PurchaseTransaction& purchase, const BusinessInformationModel& shop,
                                int action) { runAction(purchase, shop, action); });
    startList(
        filterPurchaseProvider, [](const auto& purchases) { return UserInvoiceIndex(purchases); },
        generatePurchaseReport, generatePurchaseReportExcel);
}

PurchaseReportScreen::~PurchaseReportScreen() = default;

void PurchaseReportScreen::showState()
{
    // Without a list to read, the totals stay as they are.
    if (!readList())
        return;
    const UserInvoiceIndex::Sums sums = records().sums();
    const S& s = S::of(this);
    showCards({{s.totalPurchase(), reportMoney(sums.total), QColor(16, 185, 129), Glyph::Money},
               {s.balanceDue(), reportMoney(sums.due), kReportOrange, Glyph::Receipt}});
}

void PurchaseReportScreen::paintCard(QPainter& painter, const QRect& rect, int index, bool cardHovered, int hovered) const
{
    // The index counts the shown records, not the whole list, so it must be looked up through
    // shownAt.
    const purchases::PurchaseTransaction& p = records().shownAt(index);
    const PurchaseCardFigures figures = purchaseCardFigures(p);
    const S& s = S::of(this);
    cp::cardBox(painter, rect, cardHovered);
    const QRect inner = rect.adjusted(14, 12, -14, -12);
    const QRect top(inner.left(), inner.top(), inner.width(), 24);
    // A purchase without an invoice number shows a lone "#".
    cp::chip(painter, top, QStringLiteral("#") + p.invoiceNumber.value_or(QString()), cp::kInk, cp::kSurface, false);
    const QColor status = figures.settled ? kReportGreen : kReportRed;
    cp::chip(painter, top, figures.settled ? s.paid() : s.unPaid(), status, cp::faded(status, 31), true);
    cp::text(painter, QRect(inner.left(), inner.top() + 30, inner.width(), 18),
             screenDate(p.purchaseDate, QStringLiteral("MMM d, yyyy")), cp::font(12), cp::kMuted);
    // Rows are 22 apart and 20 high, the first 54 below the inner top. The third one ends 12 + 54
    // + 44 + 20 = 130 below the card's top, within the card height of 168 set in the constructor;
    // another row or a larger step has to be checked against that height and the buttons. The
    // label's drawn width, which cp::text returns, moves the value's left edge, so the value
    // follows a label of whatever length.
    auto amountRow = [&](int row, const QString& label, const QString& value, const QColor& color) {
        const QRect line(inner.left(), inner.top() + 54 + row * 22, inner.width() / 2 + 60, 20);
        const int used = cp::text(painter, line, label + QStringLiteral(": "), cp::font(13), cp::kMuted);
        cp::text(painter, line.adjusted(used, 0, 0, 0), value, cp::font(13, QFont::Bold), color);
    };
    const QString symbol = orvella::currency() + QLatin1Char(' ');
    amountRow(0, s.total(), symbol + formatPointNumber(figures.total), cp::kInk);
    amountRow(1, s.paid(), symbol + formatPointNumber(figures.shownPaid), kReportGreen);
    // The due row is the last one, so leaving it out when nothing is owed moves no other row.
    if (figures.due > 0)
        amountRow(2, s.due(), symbol + formatPointNumber(figures.due), kReportOrange);
    paintInvoiceButtons(painter, rect, index, hovered);
}

// The action is the number of the button pressed, so CardAction must keep the order of the
// buttons. Print and an empty hook end here; the other buttons reach the hook with this screen as
// its first argument.
void PurchaseReportScreen::runAction(const purchases::PurchaseTransaction& purchase,
                                     const BusinessInformationModel& shop, int action)
{
    // The receipt printer is reached from here only on the mobile target.
    if (action == Print || !m_hooks.purchaseInvoicePdf)
        return;
    m_hooks.purchaseInvoicePdf(this, purchase, shop, invoicePdfAction(action, ReportPdfAction::Open));
}

} // namespace orvella::reports
