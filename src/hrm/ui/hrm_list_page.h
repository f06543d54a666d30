#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "hrm/logic/hrm_menu.h"
#include "hrm/logic/hrm_module.h"
#include "hrm/logic/hrm_record.h"
#include "hrm/logic/hrm_rules.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

namespace orvella::hrm {

class HrmRowsModel;

// The list page of every module, and of the three reports, on one pattern: the search bar or
// the titled filter row (by the module table), the states loading / error with Retry /
// permission denied / empty / rows, the add button by "<key>.create", and the row actions.
// Rows are one view over one model; the filters pick indexes, never rebuild widgets.
//
// Keys: Ctrl+F opens the search and Escape closes it; the arrow keys move through the rows,
// Return opens the details, Delete asks to delete, Ctrl+E edits, Ctrl+N adds (with the right),
// F5 reads the list again.
//
// Object names: "hrmListPage", "hrmArea" (a stack of "hrmLoading", "hrmError" with
// "hrmErrorText" and "hrmRetry", "hrmDenied", "hrmEmpty" with "hrmEmptyText", "hrmRows"),
// "hrmAddButton", "hrmEmployeeFilter", "hrmPeriodFilter", "hrmMonthFilter", "hrmTitle".
class HrmListPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HrmListPage)
public:
    // Opens a module's form: none for add, the record for edit.
    using FormOpener = std::function<QWidget*(state::ProviderContainer&, ModuleId, std::optional<HrmRecord>)>;

    HrmListPage(
        state::ProviderContainer& container, ModuleId module, FormOpener openForm, QWidget* parent = nullptr);
    // A report: read-only rows, the report's filters (containment for the employee).
    HrmListPage(state::ProviderContainer& container, HrmReport report, QWidget* parent = nullptr);
    ~HrmListPage() override;

    QListView* rows() const { return m_view; }
    HrmRowsModel* model() const { return m_model; }
    // Clock of the period filters; the local date by default.
    void setToday(std::function<QDate()> today);

    void refreshData();
    void setEmployeeFilter(const QString& value);
    void setSecondFilter(const QString& value);
    void setQuery(const QString& text);

private:
    void build();
    void showState();
    void showRows(const HrmListModel& list);
    bool can(const char* action) const;
    void openDetails(int row);
    void editRow(int row);
    void deleteRow(int row);
    void addRecord();
    QCoro::Task<void> confirmAndDelete(HrmRecord record);
    QString moduleText(const char* suffix) const;

    state::ProviderContainer& m_container;
    ModuleId m_module;
    std::optional<HrmReport> m_report;
    FormOpener m_openForm;
    std::function<QDate()> m_today;
    HrmFilter m_filter;
    QString m_query;
    bool m_trimQuery = true;
    bool m_deleting = false;

    state::WatchHandle m_listWatch;
    state::WatchHandle m_employeeWatch;
    state::WatchHandle m_businessWatch;
    GlobalSearchAppBar* m_search = nullptr;
    FilterDropdownButton* m_employeeFilter = nullptr;
    FilterDropdownButton* m_secondFilter = nullptr;
    QStackedWidget* m_area = nullptr;
    QLabel* m_errorText = nullptr;
    QLabel* m_emptyText = nullptr;
    QListView* m_view = nullptr;
    HrmRowsModel* m_model = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace orvella::hrm
