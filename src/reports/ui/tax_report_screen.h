#pragma once

#include "core/report/ui/held_report_screen.h"
#include "reports/logic/tax_report.h"
#include "reports/ui/card_list_parts.h"
#include "reports/ui/report_hooks.h"

class QLabel;
class QTabBar;

namespace orvella::reports {

// The invoices of a period on which VAT was charged or paid, in a sales and a purchase tab:
// the side's server totals in three cards, its invoices that the search finds (party, invoice,
// VAT name) with their count and sums; its PDF holds the whole selected side. An error offers
// Retry. Back puts Home alone on the navigator.
//
// Object names: "taxReportScreen", "taxReportPage" (the data page), "taxReportPdf",
// "taxReportCard0".."2", "taxReportTabs", "taxReportRows" (the painted invoices),
// "taxReportEmpty", "taxReportFooterCount", "taxReportFooterSum".
class TaxReportScreen final : public HeldReportScreen<TaxReportModel>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaxReportScreen)
public:
    TaxReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~TaxReportScreen() override;

    TaxSide side() const { return m_side; }

protected:
    void showModel(const TaxReportModel& model) override;
    // The selected side's cards and the invoices the search finds.
    void showRows() override;
    bool listEmpty(const TaxReportModel& model) const override { return !taxReportHasRows(model); }

private:
    ReportHooks m_hooks;
    TaxSide m_side = TaxSide::Sales;
    QList<QLabel*> m_cards;
    QTabBar* m_tabs = nullptr;
    QList<InvoiceModel> m_shown;
    RowCardPainter<InvoiceModel> m_painter;
    card_list::CardListBody m_body;
};

} // namespace orvella::reports
