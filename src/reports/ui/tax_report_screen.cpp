/*
 * Shows a period's taxed invoices under a sales and a purchase tab, with the chosen side's totals
 * above and the sums of the listed rows below. The constructor builds the page from top to bottom
 * and binds the period's provider. A new model reaches showModel, which labels the tabs and goes
 * on to showRows; choosing a tab calls showRows directly, which is why it works from the held
 * model. The cards take their figures from the model's overview, while the footer adds up the rows
 * that the search leaves.
 */
#include "reports/ui/tax_report_screen.h"

#include "core/documents/format/number_format.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/l10n/s.h"
#include "reports/ui/list_report_support.h"
#include "reports/logic/report_providers.h"
#include "reports/ui/card_list_parts.h"
#include "core/report/ui/card_paint.h"
#include "reports/ui/report_colours.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvella::reports {

namespace {

using namespace colours;
// The VAT figures' violet.
const QColor kVatViolet(0x7C, 0x3A, 0xED);

ReportScreenSpec taxSpec(const S& s, const ReportHooks& hooks)
{
    return card_list::periodPdfSpec(s, QStringLiteral("taxReportScreen"), s.taxReportList(),
                                    QStringLiteral("Search party, invoice, tax..."), QStringLiteral("taxReportPdf"), hooks);
}

// One card per shown invoice: party over day and invoice number, the tax's name, the amount
// over its tax.
void paintTaxRow(QPainter& painter, const QRect& rect, const InvoiceModel& invoice, const S& s)
{
    namespace cp = card_paint;
    const card_list::PartyCardColumns columns = card_list::paintPartyCard(
        painter, rect, 5, 3, 12, invoice.partyName, invoice.date, invoice.invoiceNumber);
    // An invoice without a VAT name of its own shows the general VAT label.
    cp::text(painter, columns.second, invoice.vatName.value_or(s.vat()), cp::font(12, QFont::DemiBold), kVatViolet,
             Qt::AlignCenter);
    const QRect third = columns.last;
    // The amount sits at the bottom of the upper half and the tax at the top of the rest, 2 pixels
    // apart. A height of 41 gives 20 for the amount and 41 - 20 - 2 = 19 for the tax.
    const int half = third.height() / 2;
    cp::text(painter, QRect(third.left(), third.top(), third.width(), half), reportMoney(numberOrZero(invoice.totalAmount), true),
             cp::font(14, QFont::Bold), cp::kInk, Qt::AlignRight | Qt::AlignBottom);
    cp::text(painter, QRect(third.left(), third.top() + half + 2, third.width(), third.height() - half - 2),
             s.vat() + QStringLiteral(": ") + reportMoney(numberOrZero(invoice.vatAmount), true), cp::font(12), kVatViolet,
             Qt::AlignRight | Qt::AlignTop);
}

} // namespace

// The base class is initialised before the members, so taxSpec still reads hooks before they are
// moved into m_hooks. The paint callback looks up its texts each time it runs, not once here.
TaxReportScreen::TaxReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent)
    : TabbedRowsScreen(context, taxSpec(S::current(), hooks),
                       [this](QPainter& painter, const QRect& rect, const InvoiceModel& row, bool) {
                           paintTaxRow(painter, rect, row, S::of(this));
                       },
                       parent)
    , m_hooks(std::move(hooks))
{
    const S& s = S::current();
    const auto [page, column] = reportPage(QStringLiteral("taxReportPage"));

    const QString valueStyle = QStringLiteral("color: %1; font-size: 22px; font-weight: 700;");
    // The order of these entries is the order of m_cards, which showRows fills by index: 0 total,
    // 1 discount, 2 VAT.
    column->addWidget(card_list::summaryStrip(QStringLiteral("taxReport"),
                                              {{s.totalAmount(), valueStyle.arg(kGreen.name())},
                                               {s.discount(), valueStyle.arg(kRed.name())},
                                               {s.vat(), valueStyle.arg(kVatViolet.name())}},
                                              page, m_cards));

    // The tab order is fixed by side(), which reads index 1 as purchases and any other index as
    // sales.
    addTabs(column, QStringLiteral("taxReportTabs"), {{s.sales(), kGreen}, {s.purchase(), QColor(0x25, 0x63, 0xEB)}}, page);

    // The stretches 5, 3 and 4 add up to 12 and match the 5, 3 and 12 that paintTaxRow passes on,
    // so change them together to keep the titles over their columns.
    column->addWidget(card_list::columnHeader({{s.name(), 5},
                                               {s.vat(), 3, Qt::AlignCenter},
                                               {s.amount(), 4, Qt::AlignRight | Qt::AlignVCenter}},
                                              page));

    addRows(column, QStringLiteral("taxReport"), QStringLiteral("No tax records found for the selected duration"), page);
    setDataPage(page);

    // Side and period are read when this function runs, not when it is registered. It passes on
    // the whole model and no search text.
    holdPeriod(filteredTaxReportProvider, [this](const TaxReportModel& model) {
        return taxReportPdfSpec(model, side(), periodFilter().periodStart(), periodFilter().periodEnd());
    });
}

TaxReportScreen::~TaxReportScreen() = default;

void TaxReportScreen::showModel(const TaxReportModel& model)
{
    const S& s = S::of(this);
    // The counts come from the model's full lists, so typing in the search leaves them as they
    // are.
    setTabCount(tabs(), 0, s.sales(), model.sales.size());
    setTabCount(tabs(), 1, s.purchase(), model.purchases.size());
    // This reads held() and not the model argument, so it relies on the base having stored the new
    // model already.
    showRows();
}

void TaxReportScreen::showRows()
{
    // Choosing a tab calls this method too, even while no model is held.
    if (!held())
        return;
    const S& s = S::of(this);
    // The overview has one entry per side, picked by the numeric value of TaxSide, so the order of
    // that enum and of the array belong together.
    const OverviewModel& overview = held()->overview[std::size_t(side())];
    m_cards[0]->setText(reportMoney(overview.totalAmount, true));
    m_cards[1]->setText(reportMoney(overview.totalDiscount, true));
    m_cards[2]->setText(reportMoney(overview.totalVat, true));
    listRows(taxShown(*held(), side(), listedSearch()));
    // This has to follow listRows, which replaces rows(). Taken earlier, the footer would count
    // and sum the previous list.
    const TaxFooter footer = taxFooter(rows());
    body().footer.count->setText(QStringLiteral("Total (") + QString::number(footer.count) + QStringLiteral(" items):"));
    body().footer.sum->setText(reportMoney(footer.amount, true) + QStringLiteral("   ") + s.vat() + QStringLiteral(": ") + reportMoney(footer.vat, true));
}

} // namespace orvella::reports
