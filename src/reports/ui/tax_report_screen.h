#pragma once

#include "core/report/ui/report_screen_frame.h"
#include "reports/logic/tax_report.h"
#include "reports/ui/report_hooks.h"

#include <memory>
#include <optional>

class QLabel;
class QTabBar;

namespace orvella {
class ReportCardGrid;
}

namespace orvella::reports {

// The invoices of a period on which VAT was charged or paid, in a sales and a purchase tab:
// the side's server totals in three cards, its invoices that the search finds (party, invoice,
// VAT name) with their count and sums; its PDF holds the whole selected side. An error offers
// Retry. Back puts Home alone on the navigator.
//
// Object names: "taxReportScreen", "taxReportPage" (the data page), "taxReportPdf",
// "taxReportCard0".."2", "taxReportTabs", "taxReportRows" (the painted invoices),
// "taxReportEmpty", "taxReportFooterCount", "taxReportFooterSum".
class TaxReportScreen final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaxReportScreen)
public:
    TaxReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~TaxReportScreen() override;

    TaxSide side() const { return m_side; }

protected:
    void showState() override;

private:
    void showModel(const TaxReportModel& model);
    void showSide();
    void exportPdf();

    ReportHooks m_hooks;
    std::optional<TaxReportModel> m_model;
    TaxSide m_side = TaxSide::Sales;
    QString m_shownSearch;
    QList<QLabel*> m_cards;
    QTabBar* m_tabs = nullptr;
    class Painter;
    std::unique_ptr<Painter> m_painter;
    QList<InvoiceModel> m_shown;
    ReportCardGrid* m_grid = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_footerCount = nullptr;
    QLabel* m_footerSum = nullptr;
};

} // namespace orvella::reports
