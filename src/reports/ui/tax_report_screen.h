#pragma once

#include "core/report/ui/report_screen_frame.h"
#include "reports/logic/tax_report.h"
#include "reports/ui/report_hooks.h"

#include <optional>

class QLabel;
class QTabBar;
class QVBoxLayout;

namespace orvella::reports {

// The invoices of a period on which VAT was charged or paid, in a sales and a purchase tab:
// the side's server totals in three cards, its invoices that the search finds (party, invoice,
// VAT name) with their count and sums; its PDF holds the whole selected side. An error offers
// Retry. Back puts Home alone on the navigator.
//
// Object names: "taxReportScreen", "taxReportPage" (the data page), "taxReportPdf",
// "taxReportCard0".."2", "taxReportTabs", "taxReportRows" (one "taxReportRow" per invoice),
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
    QWidget* m_rowsBox = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_footerCount = nullptr;
    QLabel* m_footerSum = nullptr;
};

} // namespace orvella::reports
