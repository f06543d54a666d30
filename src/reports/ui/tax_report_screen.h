#pragma once

#include "reports/logic/tax_report.h"
#include "reports/ui/report_hooks.h"
#include "reports/ui/tabbed_rows_screen.h"

class QLabel;

namespace orvella::reports {

// The invoices of a period on which VAT was charged or paid, in a sales and a purchase tab:
// the side's server totals in three cards, its invoices that the search finds (party, invoice,
// VAT name) with their count and sums; its PDF holds the whole selected side. An error offers
// Retry. Back puts Home alone on the navigator.
//
// Object names: "taxReportScreen", "taxReportPage" (the data page), "taxReportPdf",
// "taxReportCard0".."2", "taxReportTabs", "taxReportRows" (the painted invoices),
// "taxReportEmpty", "taxReportFooterCount", "taxReportFooterSum".
class TaxReportScreen final : public TabbedRowsScreen<TaxReportModel, InvoiceModel>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaxReportScreen)
public:
    TaxReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~TaxReportScreen() override;

    TaxSide side() const { return tab() == 1 ? TaxSide::Purchase : TaxSide::Sales; }

protected:
    void showModel(const TaxReportModel& model) override;
    // The selected side's cards and the invoices the search finds.
    void showRows() override;
    bool listEmpty(const TaxReportModel& model) const override { return !taxReportHasRows(model); }

private:
    ReportHooks m_hooks;
    QList<QLabel*> m_cards;
};

} // namespace orvella::reports
