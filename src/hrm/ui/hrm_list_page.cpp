/*
 * Builds and drives a page that lists the records of one module or one report and leads on to
 * details, add, edit and delete. build() lays out the widgets once and watches the providers the
 * page depends on; each change they report runs showState(). That method picks one page of the
 * stack from the providers' current values, and showRows() turns the filter and the query into row
 * indexes for the model. The setters store their value and run showState() again, so m_filter and
 * m_query are the shared state behind the visible rows. Row actions start from a row number and
 * stop when the model has no record for it.
 */
#include "hrm/ui/hrm_list_page.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/request_body.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/l10n/s.h"
#include "core/navigation/navigator.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/endless_bar.h"
#include "core/ui/layout_kit.h"
#include "core/ui/message_label.h"
#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/centred_page.h"
#include "core/widgets/delete_confirmation_dialog.h"
#include "core/widgets/filter_dropdown_button.h"
#include "core/widgets/global_search_app_bar.h"
#include "core/widgets/page_escape.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/widgets/picture_cache.h"
#include "core/widgets/pull_to_refresh.h"
#include "core/widgets/view_modal_sheet.h"
#include "hrm/logic/hrm_providers.h"
#include "hrm/logic/hrm_repo.h"
#include "hrm/ui/hrm_form_parts.h"
#include "hrm/ui/hrm_rows.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella::hrm {

namespace {

// The values are indexes into the stack, so their order must match the order of the addWidget()
// calls in build(): Denied is 2, the third page added. Changing one without the other shows the
// wrong page.
enum Page { Loading, Failed, Denied, Empty, Rows };

using form::key;

struct PageTexts {
    QString title;
    QString add;
    QString empty;
    QString errorPrefix;
    QString editRefused;
    QString deleteRefused;
};

// The result is filled by position. All members are strings, so a changed order in PageTexts would
// still compile and put texts in the wrong places.
PageTexts pageTexts(ModuleId module)
{
    const ListTexts& texts = hrm::module(module).listTexts;
    return { form::textOf(texts.title), form::textOf(texts.add), form::textOf(texts.empty),
        form::textOf(texts.errorPrefix), form::textOf(texts.editRefused), form::textOf(texts.deleteRefused) };
}

// A report reads the list of the module it belongs to. Leave drops out of the switch to the final
// return.
ModuleId reportModule(HrmReport report)
{
    switch (report) {
    case HrmReport::Attendance:
        return ModuleId::Attendance;
    case HrmReport::Payroll:
        return ModuleId::Payroll;
    case HrmReport::Leave:
        break;
    }
    return ModuleId::LeaveRequests;
}

// The rows' view: Return opens the details, Delete asks to delete.
class RowsView final : public QListView {
public:
    using QListView::QListView;
    // A callback that is not set leaves its key to QListView, which is how reports go without
    // Delete.
    std::function<void(int)> onOpen;
    std::function<void(int)> onDelete;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Without a current row this is -1, and the key then goes to the base class.
        const int row = currentIndex().row();
        // Key_Return is the main key and Key_Enter the one on the number pad, so both must be
        // tested.
        if (row >= 0 && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onOpen) {
            onOpen(row);
            return;
        }
        if (row >= 0 && event->key() == Qt::Key_Delete && onDelete) {
            onDelete(row);
            return;
        }
        // Keys not taken above, the arrow keys among them, need the base class to move through the
        // rows.
        QListView::keyPressEvent(event);
    }
};

} // namespace

HrmListPage::HrmListPage(
    state::ProviderContainer& container, ModuleId module, FormOpener openForm, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_module(module)
    , m_openForm(std::move(openForm))
{
    // Only the employee list keeps outer spaces in its query: " Ann " is searched as " ann " there
    // and as "ann" elsewhere. It is set before build() so that the first query already follows it.
    m_trimQuery = module != ModuleId::Employees;
    build();
}

HrmListPage::HrmListPage(state::ProviderContainer& container, HrmReport report, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_module(reportModule(report))
    , m_report(report)
{
    // Must come before build(), which ends by showing the rows through this filter. The payroll
    // report wants the whole employee name to match; the other reports accept a part of it.
    m_filter.employeeMatch = report == HrmReport::Payroll ? Match::Equals : Match::Contains;
    build();
}

HrmListPage::~HrmListPage() = default;

// Shows the rows again at once, because a period filter depends on the date. An empty function
// goes back to the current local date.
void HrmListPage::setToday(std::function<QDate()> today)
{
    m_today = std::move(today);
    showState();
}

QString HrmListPage::moduleText(const char* suffix) const
{
    return hrm::module(m_module).right(suffix);
}

// The right's name is put together from the module and the action. It is asked anew on each call,
// so no answer is kept in the page.
bool HrmListPage::can(const char* action) const
{
    return PermissionService(m_container).hasPermission(moduleText(action));
}

// Called once from each constructor, after the module and the report are set, since they decide
// which widgets exist. Widgets left out stay null, and later code tests the pointers for that.
void HrmListPage::build()
{
    const ModuleSpec& moduleEntry = hrm::module(m_module);
    const PageTexts texts = pageTexts(m_module);
    setObjectName(QStringLiteral("hrmListPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#hrmListPage { background: #F5F6FA; }"));
    auto* column = ui::column(this, {0, 0, 0, 0}, 0);

    const bool filters = moduleEntry.header == ListHeader::Filters;
    // A module with the filter header has a plain title on its own page, but gets the search bar
    // as well when shown as the attendance or leave report. The payroll report has the search bar
    // only if its module has another header.
    const bool searchable = !filters || (m_report && m_report != HrmReport::Payroll);
    QString title = texts.title;
    if (m_report)
        title = *m_report == HrmReport::Attendance ? QStringLiteral("Attendance Reports")
            : *m_report == HrmReport::Payroll      ? key("payrollReports")
                                                   : key("leaveReports");
    if (searchable) {
        m_search = new GlobalSearchAppBar(title, false, key("searchH"), this);
        m_search->setObjectName(QStringLiteral("hrmTitle"));
        column->addWidget(m_search);
        // The search button works as a switch. Closing also empties the field and the query;
        // otherwise the rows would stay filtered by a text that is no longer visible.
        connect(m_search, &GlobalSearchAppBar::searchTapped, this, [this] {
            const bool searching = !m_search->isSearching();
            m_search->setSearching(searching);
            if (!searching) {
                m_search->searchField()->clear();
                setQuery(QString());
            }
        });
        connect(m_search, &GlobalSearchAppBar::searchChanged, this, &HrmListPage::setQuery);
    } else {
        auto* label = ui::plainLabel(title, this);
        label->setObjectName(QStringLiteral("hrmTitle"));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumHeight(56);
        label->setStyleSheet(
            QStringLiteral("background: white; font-size: 18px; font-weight: 700; color: #1F2937;"));
        column->addWidget(label);
    }
    if (filters || m_report) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("hrmFilterRow"));
        row->setStyleSheet(QStringLiteral("#hrmFilterRow { background: white; border-top: 1px solid #E5E7EB; "
                                          "border-bottom: 1px solid #E5E7EB; }"));
        auto* line = ui::row(row, {16, 8, 16, 8}, 10);
        // Starts without entries. showState() fills them in when the employees have been read.
        m_employeeFilter = new FilterDropdownButton(
            {}, QString::fromLatin1(kAllEmployee),
            [this](const QVariant& value) {
                // The entry of an employee without a name has no value. Choosing it is ignored and
                // the filter keeps its last name.
                if (value.isValid())
                    setEmployeeFilter(value.toString());
            },
            {}, 40, 24, key("selectOne"), row);
        m_employeeFilter->setObjectName(QStringLiteral("hrmEmployeeFilter"));
        QList<FilterDropdownItem> second;
        QString secondValue;
        if (m_module == ModuleId::Attendance) {
            for (const QString& period : periodNames())
                second.append({ period, period });
            // The button's text and m_filter are set side by side, because the button does not
            // call back for its starting value and the two must agree from the first display.
            secondValue = QStringLiteral("Today");
            m_filter.period = Period::Today;
        } else {
            for (const QString& month : monthEntries())
                second.append({ month, month });
            secondValue = QString::fromLatin1(kAllMonth);
            // Leave requests compare the month with the beginning of the stored text, the other
            // modules with the whole of it.
            m_filter.monthMatch = m_module == ModuleId::LeaveRequests ? Match::StartsWith : Match::Equals;
        }
        m_secondFilter = new FilterDropdownButton(
            second, secondValue,
            [this](const QVariant& value) {
                if (value.isValid())
                    setSecondFilter(value.toString());
            },
            {}, 40, 24, key("selectOne"), row);
        m_secondFilter->setObjectName(m_module == ModuleId::Attendance ? QStringLiteral("hrmPeriodFilter")
                                                                       : QStringLiteral("hrmMonthFilter"));
        line->addWidget(m_employeeFilter, 6);
        line->addWidget(m_secondFilter, 4);
        column->addWidget(row);
    }

    // The pages below are added in the order of the Page enum, which showState() and showRows()
    // use as indexes.
    m_area = new QStackedWidget(this);
    m_area->setObjectName(QStringLiteral("hrmArea"));
    QProgressBar* bar = ui::endlessBar(nullptr);
    bar->setFixedSize(160, 6);
    m_area->addWidget(centredPage(bar, QStringLiteral("hrmLoading"), m_area));
    auto* failed = new QWidget;
    auto* failedColumn = new QVBoxLayout(failed);
    m_errorText = ui::messageLabel(QStringLiteral("hrmErrorText"), failed);
    m_errorText->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(ui::role::kDanger.name()));
    failedColumn->addWidget(m_errorText);
    auto* retry = new QPushButton(key("retry"), failed);
    retry->setObjectName(QStringLiteral("hrmRetry"));
    connect(retry, &QPushButton::clicked, this, &HrmListPage::refreshData);
    failedColumn->addWidget(retry, 0, Qt::AlignHCenter);
    m_area->addWidget(centredPage(failed, QStringLiteral("hrmError"), m_area));
    m_area->addWidget(centredPage(new PermitDenyWidget, QStringLiteral("hrmDenied"), m_area));
    m_emptyText = ui::plainLabel(texts.empty, nullptr);
    m_emptyText->setObjectName(QStringLiteral("hrmEmptyText"));
    m_emptyText->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(ui::role::kNeutral.name()));
    m_area->addWidget(centredPage(m_emptyText, QStringLiteral("hrmEmpty"), m_area));

    auto* view = new RowsView(m_area);
    view->setObjectName(QStringLiteral("hrmRows"));
    view->setFrameShape(QFrame::NoFrame);
    // Lets the view measure one row and use that size for the rest, so the delegate must give
    // every row the same height.
    view->setUniformItemSizes(true);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setMouseTracking(true);
    m_model = new HrmRowsModel(view);
    view->setModel(m_model);
    // Reports pass false because their rows cannot be edited. Only the employee list gets a
    // picture cache.
    auto* delegate = new HrmRowDelegate(!m_report, view, m_module == ModuleId::Employees ? new PictureCache(this) : nullptr);
    view->setItemDelegate(delegate);
    view->onOpen = [this](int row) { openDetails(row); };
    if (!m_report)
        view->onDelete = [this](int row) { deleteRow(row); };
    // A click on a row's icon also arrives here as a click on the row. takeIconClick() tells the
    // two apart, so that editing or deleting does not open the details too.
    connect(view, &QListView::clicked, this, [this, delegate](const QModelIndex& index) {
        if (!delegate->takeIconClick())
            openDetails(index.row());
    });
    connect(delegate, &HrmRowDelegate::editClicked, this, &HrmListPage::editRow);
    connect(delegate, &HrmRowDelegate::deleteClicked, this, &HrmListPage::deleteRow);
    m_view = view;
    m_area->addWidget(view);
    column->addWidget(m_area, 1);

    // Reports are read-only: they get no add button and no shortcuts for adding or editing.
    if (!m_report) {
        auto* bottom = new QWidget(this);
        bottom->setObjectName(QStringLiteral("hrmBottomBar"));
        bottom->setStyleSheet(
            QStringLiteral("#hrmBottomBar { background: white; border-top: 1px solid #E5E7EB; }"));
        auto* line = ui::row(bottom, {16, 10, 16, 10});
        m_add = new QPushButton(QStringLiteral("+  ") + texts.add, bottom);
        m_add->setObjectName(QStringLiteral("hrmAddButton"));
        m_add->setMinimumHeight(44);
        m_add->setStyleSheet(QStringLiteral(
            "QPushButton { background: #C52127; color: white; border-radius: 6px; font-weight: 600; }"));
        connect(m_add, &QPushButton::clicked, this, &HrmListPage::addRecord);
        line->addWidget(m_add);
        column->addWidget(bottom);
        // The shortcut does not depend on the button being visible, so addRecord() has to check
        // the right itself.
        auto* add = new QShortcut(QKeySequence::New, this);
        connect(add, &QShortcut::activated, this, &HrmListPage::addRecord);
        auto* edit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
        // Without a current row this passes -1, and editRow() stops when the model gives no
        // record.
        connect(edit, &QShortcut::activated, this, [this] { editRow(m_view->currentIndex().row()); });
    }
    if (m_search) {
        auto* find = new QShortcut(QKeySequence::Find, this);
        connect(find, &QShortcut::activated, this, [this] {
            m_search->setSearching(true);
            m_search->searchField()->setFocus();
        });
        // The callback holds a QPointer, so it does nothing once the page is gone.
        QShortcut* close = ui::leaveOnEscape(this, [self = QPointer<HrmListPage>(this)] {
            if (!self || !self->m_search->isSearching())
                return;
            self->m_search->setSearching(false);
            self->m_search->searchField()->clear();
            self->setQuery(QString());
            // Back to the rows, so that the arrow keys, Return and Delete work right after the
            // search closes.
            self->m_view->setFocus();
        });
        // Only an open search takes Escape; otherwise it goes back.
        close->setEnabled(m_search->isSearching());
        connect(m_search, &GlobalSearchAppBar::searchingChanged, close, &QShortcut::setEnabled);
    }
    // The pull-to-refresh owns F5 and Ctrl+R: a second shortcut for the same key would make
    // both ambiguous, and neither would fire. The holiday list has no pull; F5 and Ctrl+R
    // still read it again.
    if (m_module != ModuleId::Holidays) {
        auto* pull = new PullToRefresh(this, m_view);
        connect(pull, &PullToRefresh::pulled, this, &HrmListPage::refreshData);
    } else {
        for (const QKeySequence& keys : PullToRefresh::refreshKeys()) {
            auto* refresh = new QShortcut(keys, this);
            // The keys work wherever the focus is in the page's window, not only in the rows.
            refresh->setContext(Qt::WindowShortcut);
            connect(refresh, &QShortcut::activated, this, &HrmListPage::refreshData);
        }
    }

    // The watches come after the widgets because their callbacks run showState(), which uses them.
    const auto& provider = listProvider(m_module);
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showState(); });
    m_listWatch = m_container.watch(provider, this, [this](const auto&) { showState(); });
    // The employees are watched only where there is a filter row. Later code takes an active
    // m_employeeWatch as the sign that this page needs them.
    if (filters || m_report)
        m_employeeWatch = m_container.watch(
            listProvider(ModuleId::Employees), this, [this](const auto&) { showState(); });
    // Every list the page needs that failed before is read again when the page opens on it.
    if (m_container.read(provider).hasError())
        m_container.refresh(provider);
    if (m_employeeWatch.isActive() && m_container.read(listProvider(ModuleId::Employees)).hasError())
        m_container.refresh(listProvider(ModuleId::Employees));
    // Shows the first state from what the providers hold now, without waiting for a change.
    showState();
}

// Serves Retry, the pull and the refresh keys. The page's own list is read again each time, the
// employees only if reading them failed.
void HrmListPage::refreshData()
{
    const auto& provider = listProvider(m_module);
    const auto value = m_container.read(provider);
    // A read under way is not started a second time. A value that still carries an error is let
    // through, so that Retry works.
    if (value.isLoading() && !value.hasError())
        return;
    m_container.refresh(provider);
    if (m_employeeWatch.isActive()) {
        const auto employees = m_container.read(listProvider(ModuleId::Employees));
        if (employees.hasError())
            m_container.refresh(listProvider(ModuleId::Employees));
    }
}

void HrmListPage::setEmployeeFilter(const QString& value)
{
    m_filter.employee = value;
    // Needed for callers other than the button itself, so that it shows the filter in force.
    if (m_employeeFilter)
        m_employeeFilter->setSelectedValue(value);
    showState();
}

// The text is a period's name on an attendance page and a month entry on the others, the same
// split build() makes when it fills this button.
void HrmListPage::setSecondFilter(const QString& value)
{
    if (m_module == ModuleId::Attendance)
        m_filter.period = periodFromName(value);
    else
        m_filter.month = value;
    if (m_secondFilter)
        m_secondFilter->setSelectedValue(value);
    showState();
}

void HrmListPage::setQuery(const QString& text)
{
    // Lower-cased once here, so the search gets the same form however the user typed it.
    m_query = m_trimQuery ? text.trimmed().toLower() : text.toLower();
    showState();
}

// The order of the tests decides what the user sees: a failure first, then loading, then a missing
// right, and only then the rows. Each early return leaves the model as it was.
void HrmListPage::showState()
{
    // There is nothing to show until build() has made the stack.
    if (!m_area)
        return;
    const PageTexts texts = pageTexts(m_module);
    const auto business = m_container.read(businessInfoProvider);
    // Stays hidden until the business info has a value, even for a user with the right to create.
    if (m_add)
        m_add->setVisible(business.hasValue() && can("create"));
    const auto list = m_container.read(listProvider(m_module));
    // Left unset on a page without the filter row, so the tests below then look at the page's own
    // list alone.
    std::optional<state::AsyncValue<HrmListModel>> employees;
    if (m_employeeWatch.isActive())
        employees = m_container.read(listProvider(ModuleId::Employees));
    // One failed list is enough, even while the other is still loading or an older value is at
    // hand.
    const bool failed = list.hasError() || (employees && employees->hasError());
    if (failed) {
        QString text;
        if (m_report)
            text = *m_report == HrmReport::Attendance ? QStringLiteral("Error: Failed to load reports.")
                                                      : QStringLiteral("Error: Failed to load report data.");
        else if (employees)
            text = QStringLiteral("Error: Failed to load data.");
        else
            text = texts.errorPrefix + crud::errorText(list.exception());
        m_errorText->setText(text);
        m_area->setCurrentIndex(Failed);
        return;
    }
    // Business info that failed does not hold the page back: the wait ends with a value or with an
    // error. Both lists must have a value, since they are read below without another test.
    if (!list.hasValue() || (employees && !employees->hasValue())
        || (!business.hasValue() && !business.hasError())) {
        m_area->setCurrentIndex(Loading);
        return;
    }
    if (!m_report && !can("read")) {
        m_area->setCurrentIndex(Denied);
        return;
    }
    // The entries are rebuilt on each call, so new or renamed employees appear. The selection is
    // set again afterwards because the entries were replaced.
    if (employees && m_employeeFilter) {
        QList<FilterDropdownItem> items { { QString::fromLatin1(kAllEmployee), key("allEmployee") } };
        // An employee without a name: an entry without a value ("Unknown" in the reports).
        const QString unnamed = m_report ? QStringLiteral("Unknown") : QStringLiteral("n/a");
        for (const HrmRecord& employee : (*employees->value()).list()) {
            // The filter works by name, not by id, so two employees with the same name make two
            // entries that select the same rows.
            const auto name = employee.text("name");
            items.append({ name ? QVariant(*name) : QVariant(), name ? *name : unnamed });
        }
        m_employeeFilter->setItems(items);
        m_employeeFilter->setSelectedValue(m_filter.employee);
    }
    showRows(*list.value());
}

// Picks the indexes of the rows to show and gives them to the model with the full list. Pages with
// the employee filter use the combined filter; the others only search.
void HrmListPage::showRows(const HrmListModel& list)
{
    // Read on each call, so "Today" moves on after midnight the next time the rows are shown.
    const QDate today = m_today ? m_today() : QDate::currentDate();
    QList<int> rows;
    if (m_employeeWatch.isActive()) {
        // The query is added to a copy, so m_filter keeps only what the two buttons chose.
        HrmFilter filter = m_filter;
        filter.query = m_query;
        rows = passingRows(list.list(), filter, today);
    } else {
        for (qsizetype i = 0; i < list.list().size(); ++i) {
            if (matchesSearch(list.list()[i], m_query))
                rows.append(int(i));
        }
    }
    // Taken before the model gets its new records, as that can lose the current row.
    const int current = m_view->currentIndex().row();
    m_model->setRecords(list.list(), rows, currency(), m_report.has_value());
    if (rows.isEmpty()) {
        QString empty = pageTexts(m_module).empty;
        // Names the search text as it was used, that is, in lower case.
        if (m_module == ModuleId::Employees && !m_query.isEmpty())
            empty = QStringLiteral("No results found for \"%1\".").arg(m_query);
        if (m_report)
            empty = *m_report == HrmReport::Attendance ? key("noAttendanceRecordFound")
                : *m_report == HrmReport::Payroll      ? key("noMatchingPayrollFound")
                                                       : key("noLeaveRecordFound");
        m_emptyText->setText(empty);
        m_area->setCurrentIndex(Empty);
        return;
    }
    // The row is restored by its position, not by its record. Row 4 is chosen again if there are
    // at least five rows; with three it is left alone.
    if (current >= 0 && current < m_model->rowCount())
        m_view->setCurrentIndex(m_model->index(current));
    m_area->setCurrentIndex(Rows);
}

// Also serves the reports, since looking at a record changes nothing.
void HrmListPage::openDetails(int row)
{
    const HrmRecord* record = m_model->recordAt(row);
    if (!record)
        return;
    const DetailTexts details = detailTexts(*record, currency(), m_report.has_value());
    ViewModalSheetOptions options;
    options.description = details.description;
    // Empty texts are not passed on, so the sheet keeps its own default for them.
    if (!details.descriptionTitle.isEmpty())
        options.descriptionTitle = details.descriptionTitle;
    options.showImage = details.showImage;
    if (!details.image.isEmpty())
        options.image = details.image;
    viewModalSheet(this, details.rows, options);
}

// Returns without a message when the right is missing, because the button is hidden then and only
// the shortcut can lead here.
void HrmListPage::addRecord()
{
    if (m_report || !m_openForm)
        return;
    if (!can("create"))
        return;
    if (auto* navigator = navigation::Navigator::of(this)) [[maybe_unused]]
        auto pushed = navigator->push(m_openForm(m_container, m_module, std::nullopt));
}

void HrmListPage::editRow(int row)
{
    const HrmRecord* record = m_model->recordAt(row);
    // A report has no form opener, and calling an empty std::function would throw.
    if (!record || m_report || !m_openForm)
        return;
    if (!can("update")) {
        ui::TolvaneCustomSnackBar::show(this, false, pageTexts(m_module).editRefused);
        return;
    }
    // The form gets the record by value, so it does not depend on the model's rows while it is
    // open.
    if (auto* navigator = navigation::Navigator::of(this)) [[maybe_unused]]
        auto pushed = navigator->push(m_openForm(m_container, m_module, *record));
}

// Starts the deletion but does not wait for it. While a removal is running, further requests are
// dropped.
void HrmListPage::deleteRow(int row)
{
    const HrmRecord* record = m_model->recordAt(row);
    if (!record || m_report || m_deleting)
        return;
    // Refused before the question is asked.
    if (!can("delete")) {
        ui::TolvaneCustomSnackBar::show(this, false, pageTexts(m_module).deleteRefused);
        return;
    }
    // The coroutine runs to its first wait at once and then goes on by itself, so the task object
    // need not be kept.
    [[maybe_unused]] auto task = confirmAndDelete(*record);
}

// Takes the record by value: the list may be read again while the dialog is open, and a pointer
// into the model might then be stale.
QCoro::Task<void> HrmListPage::confirmAndDelete(HrmRecord record)
{
    // The page may be closed during either wait. The pointer turns null then, and it is tested
    // after each wait before a member is used.
    QPointer<HrmListPage> self(this);
    auto asked = showDeleteConfirmationDialog(this, deleteName(record));
    const bool yes = co_await asked;
    // m_deleting is tested again because it is set only after the answer, so another removal may
    // have started in the meantime.
    if (!self || !yes || m_deleting)
        co_return;
    // Without an id there is nothing to address, so no request is sent.
    const auto id = record.number("id");
    if (!id)
        co_return;
    // Set only once the removal is certain, so that declining the question leaves deletion open.
    m_deleting = true;
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
    auto removed = HrmRepo().remove(feedback, m_container, m_module, crud::pathIdText(id));
    co_await removed;
    if (self)
        m_deleting = false;
}

} // namespace orvella::hrm
