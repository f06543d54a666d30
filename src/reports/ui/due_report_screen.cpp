/*
 * Shows a period's due collections as painted cards with two summary cards above them, and offers
 * the PDF and spreadsheet exports. The constructor hands the base class a spec, a row painter, the
 * page layout and the click handlers, and ends with startList, which names the provider, the
 * search index and the two export generators. From then on showState turns the records into the
 * summary sums, while paintRow and rowTexts look a row up in records() by its shown index. A click
 * on a card leads to the invoice page, and a click on a card's button leads to runAction.
 */
#include "reports/ui/due_report_screen.h"

#include "core/documents/format/number_format.h"
#include "core/report/report_export.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/l10n/s.h"
#include "reports/logic/due_report_rules.h"
#include "reports/logic/purchase_report_rows.h"
#include "reports/logic/report_providers.h"
#include "core/report/ui/card_paint.h"

#include <QPainter>

namespace orvella::reports {

namespace cp = card_paint;
using report_glyphs::Glyph;

namespace {

// The row buttons sit on the row's last line, below the paid amount.
constexpr int kActionInset = 10;

ReportScreenSpec dueReportSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("dueReportScreen");
    spec.title = s.dueReport();
    spec.right = QStringLiteral("due-reports.read");
    spec.searchHint = s.searchH();
    spec.period = PeriodFilterPolicy::salesReport();
    spec.customLabel = CustomDateLabel::CustomerDate;
    spec.exports = ReportScreenSpec::listExports(s, QStringLiteral("dueReport"), QStringLiteral("PDF"),
                                                 QStringLiteral("Excel"));
    return spec;
}

// A missing party and a party without a name both read "n/a". The supplier mark is added
// afterwards, so a supplier collection without a name reads "n/a [S]".
QString partyName(const dues::DueCollection& due)
{
    QString name = due.party && due.party->name ? *due.party->name : QStringLiteral("n/a");
    if (isSupplierCollection(due))
        name += QStringLiteral(" [S]");
    return name;
}

} // namespace

DueReportScreen::DueReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : PeriodCardListScreen(context, dueReportSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    // The painter receives only a row index, so each paint looks the collection up again and no
    // copy of it can go stale here.
    cardPainter().paintFn = [this](QPainter& p, const QRect& r, int i, bool h, int a) { paintRow(p, r, i, h, a); };
    setInvoiceButtons(
        [](const QRect& rect, int button) { return invoiceActionRect(rect, button, kInvoiceButtons, kActionInset); });

    // The height of 120 has to hold the four lines of paintRow: an inset of 8, three steps of 24
    // and a last line of 22 end at 102, which leaves 18 pixels below. A fifth line would need a
    // taller card.
    setCardPage({.summary = {.columns = [](int) { return 2; }, .gap = [](int) { return 12; }},
                 .cards = {.columns = [](int) { return 1; }, .gap = 1, .cardHeight = 120},
                 .emptyName = QStringLiteral("dueReportEmpty"),
                 .emptyCaption = S::current().collectDues()});

    runOnAction(cards(), [this](const dues::DueCollection& due, const BusinessInformationModel& shop, int action) {
        runAction(due, shop, action);
    });
    // The hook is optional, so it is tested before the call, and pushInvoicePage gets nullptr in
    // place of a page when it is unset.
    openOnClick(cards(), [this](const dues::DueCollection& due, const BusinessInformationModel& shop) {
        pushInvoicePage(this, m_hooks, m_hooks.dueInvoice ? m_hooks.dueInvoice(due, shop) : nullptr,
                        QStringLiteral("Due Invoice"));
    });
    // Comes last, so that the painter, the page layout and the click handlers are in place before
    // the list starts.
    startList(
        filteredDueProvider, [](const auto& dues) { return DueSearchIndex(dues); }, generateDueReportPdf,
        generateDueReportExcel);
}

DueReportScreen::~DueReportScreen() = default;

// The order of the texts is a contract with paintRow, which reads them by position from 0 to 6. A
// text inserted in the middle would shift the later ones into the wrong places.
QStringList DueReportScreen::rowTexts(int index) const
{
    const dues::DueCollection& due = records().shownAt(index);
    const S& s = S::of(this);
    const DueRowFigures figures = dueRowFigures(due);
    const QString date = screenDate(due.paymentDate, QStringLiteral("MMM d, yyyy"));
    return {partyName(due),
            QStringLiteral("#") + due.invoiceNumber.value_or(QStringLiteral("n/a")),
            dueFullyPaid(due) ? s.fullyPaid() : s.stillUnpaid(),
            date.isEmpty() ? QStringLiteral("--") : date,
            reportMoney(figures.total),
            reportMoney(figures.paid),
            reportMoney(figures.due)};
}

// When readList returns false the summary cards are not touched; the sums are read from records()
// only after it has returned true.
void DueReportScreen::showState()
{
    if (!readList())
        return;
    const DueSums sums = records().sums();
    const S& s = S::of(this);
    showCards({{s.customerPay(), reportMoney(sums.customer), kReportGreen, Glyph::Money},
               {s.supplerPay(), reportMoney(sums.supplier), kReportOrange, Glyph::Receipt}});
}

void DueReportScreen::paintRow(QPainter& painter, const QRect& rect, int index, bool hovered, int action) const
{
    const QStringList texts = rowTexts(index);
    const S& s = S::of(this);
    // The hover tint goes down first, because anything painted before it would be tinted too.
    if (hovered)
        painter.fillRect(rect, cp::faded(cp::kMuted, 14));
    // QRect::bottom() is top + height - 1, so the dividing line stays inside the row: at y 119 for
    // a row of 120 that starts at 0.
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), cp::faded(cp::kMuted, 60));
    const QRect inner = rect.adjusted(16, 8, -16, -8);
    auto line = [&](int row) { return QRect(inner.left(), inner.top() + row * 24, inner.width(), 22); };
    cp::text(painter, line(0), texts.at(0), cp::font(14, QFont::Bold), cp::kInk);
    cp::text(painter, line(0), texts.at(1), cp::font(13), cp::kMuted, Qt::AlignRight | Qt::AlignVCenter);
    // This is the same test rowTexts uses for the badge text, so the badge's colour and wording
    // agree.
    const bool paid = dueFullyPaid(records().shownAt(index));
    const QColor status = paid ? kReportGreen : kReportRed;
    cp::chip(painter, line(1), texts.at(2), status, cp::faded(status, 26), false);
    cp::text(painter, line(1), texts.at(3), cp::font(12), cp::kMuted, Qt::AlignRight | Qt::AlignVCenter);
    auto amount = [&](const QRect& r, const QString& label, const QString& value, Qt::Alignment align) {
        cp::text(painter, r, label + value, cp::font(13), cp::kInk, align | Qt::AlignVCenter);
    };
    amount(line(2), s.total() + QStringLiteral(" : "), texts.at(4), Qt::AlignLeft);
    amount(line(2), s.paid() + QStringLiteral(" : "), texts.at(5), Qt::AlignRight);
    amount(line(3), s.due() + QStringLiteral(": "), texts.at(6), Qt::AlignLeft);
    paintInvoiceButtons(painter, rect, index, action);
}

void DueReportScreen::runAction(const dues::DueCollection& due, const BusinessInformationModel& shop, int action)
{
    // The receipt printer is reached from here only on the mobile target.
    if (action == Print || !m_hooks.dueInvoicePdf)
        return;
    m_hooks.dueInvoicePdf(this, due, shop, invoicePdfAction(action, ReportPdfAction::Preview));
}

} // namespace orvella::reports
