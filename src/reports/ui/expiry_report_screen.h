#pragma once

#include "core/report/ui/report_screen_frame.h"
#include "core/runtime/core_fwd.h"
#include "products/logic/product.h"
#include "reports/logic/expiry_report.h"
#include "reports/ui/report_hooks.h"

#include <QDialog>
#include <QList>
#include <QVariant>

#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;

namespace orvella::reports {

// The filter sheet of the expiry report: the status and, for "Custom", the From and To dates
// (a To date before the From date is refused with "To Date cannot be before From Date.").
// Apply keeps the sheet open while the dates are the wrong way round; Clear goes back to "All".
//
// Object names: "expiryFilterSheet", "expiryStatus", "expiryFrom", "expiryTo",
// "expiryWarning", "expiryClear", "expiryApply".
class ExpiryFilterSheet final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExpiryFilterSheet)
public:
    ExpiryFilterSheet(ExpiryFilter filter, QDateTime now, QWidget* parent = nullptr);
    ~ExpiryFilterSheet() override;

    const ExpiryFilter& filter() const { return m_filter; }
    QString warning() const;

    void chooseStatus(ExpiryStatus status);
    // A picked day (local midnight); a To day before the From day is refused.
    void pickFrom(const QDate& day);
    void pickTo(const QDate& day);
    void apply();
    void clearFilters();

private:
    void showDates();

    ExpiryFilter m_filter;
    QDateTime m_now;
    QComboBox* m_status = nullptr;
    QWidget* m_dates = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLabel* m_warning = nullptr;
    bool m_filling = false;
};

// The expired and expiring product batches of the product list, one row per batch that passes
// the status filter and the search (name, code or batch number), with the stock value of the
// listed batches and the PDF of the same rows. Only users holding
// "expired-product-reports.read" see the rows, the stock value and the PDF button. The table
// paints the rows as they come into view; a build filters the list and counts the rows anew.
//
// Object names: "expiryReport", "expiryPdf", "expiryFilter" (opens the sheet),
// "expiryTable", "expiryEmpty", "expiryStockValue".
class ExpiryReportScreen final : public ReportScreenFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExpiryReportScreen)
public:
    ExpiryReportScreen(AppContext& context, ReportHooks hooks, QWidget* parent = nullptr);
    ~ExpiryReportScreen() override;

    const ExpiryFilter& filter() const { return m_filter; }
    void setFilter(const ExpiryFilter& filter);
    const std::vector<ExpiryRow>& rows() const { return m_rows; }
    ReportTable* table() const { return m_table; }
    // Opens the filter sheet (not modal in tests: the caller drives it).
    ExpiryFilterSheet* openFilterSheet();

protected:
    void showState() override;

private:
    QDateTime now() const;
    void showRows();
    // What row r shows in column for role, as of the last build.
    QVariant cell(int r, int column, int role) const;
    void exportPdf();

    ReportHooks m_hooks;
    ExpiryFilter m_filter;
    ExpiryIndex m_index;
    QList<products::Product> m_products;
    std::vector<ExpiryRow> m_rows;
    // The earliest expiry seen, kept once found (the duration line of the PDF).
    std::optional<QDateTime> m_earliest;
    // What the rows are written with, taken at each build.
    QDateTime m_shownAt;
    QString m_money;
    QString m_codeLabel;
    ReportTable* m_table = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_stockValue = nullptr;
    state::WatchHandle m_watch;
};

} // namespace orvella::reports
