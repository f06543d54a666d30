/*
 * Lists a period's expenses in a table with a total, and lets the user search, add and export
 * them. The constructor builds the table body, connects its buttons, registers the two exports and
 * binds the expense provider before it starts the frame. showState copies the period's answer into
 * m_expenses and keeps the search result as positions in m_shown. The table and the total follow
 * m_shown, while the exports read m_expenses.
 */
#include "reports/ui/expense_report_screen.h"

#include "cash_bank/logic/entries/entry_repos.h"
#include "core/documents/format/number_format.h"
#include "core/platform/clock.h"
#include "core/report/ui/entry_report_parts.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "reports/ui/entry_form_flow.h"
#include "reports/logic/expense_report.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>


namespace orvella::reports {

namespace {

constexpr char kRight[] = "expense-reports.read";

ReportScreenSpec expenseSpec(const S& s)
{
    // The exports need the right too, and say so while the period has no entries.
    ReportScreenSpec::ExportAction exports;
    exports.right = QString::fromLatin1(kRight);
    exports.emptyText = s.noDataAvailableForGeneratePdf();
    exports.emptyKind = ReportScreenSpec::Toast::Info;
    // Separate start and end areas; a new period drops the held answer.
    return entry_report::screenSpec(QStringLiteral("expense"), s.expenseReport(), QString::fromLatin1(kRight),
                                    s.search(),
                                    PeriodFilterPolicy::separateAreas(PeriodFilterPolicy::Placeholders::Fixed,
                                                                      PeriodFilterPolicy::RefreshForm::Invalidate),
                                    exports);
}

} // namespace

ExpenseReport::ExpenseReport(AppContext& context, ReportHooks hooks, bool isReport, QWidget* parent)
    : ReportScreenFrame(context, expenseSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    Q_UNUSED(isReport); // the menu and the route open the same screen
    const S& s = S::current();
    auto* page = new QWidget;
    auto* column = ui::column(page, {0, 0, 0, 0}, 14);
    m_body = entry_report::buildBody(column, QStringLiteral("expense"),
                                     {s.expenseFor(), s.category(), s.date(), s.amount()}, QColor(0xEF, 0x44, 0x44),
                                     s.addExpense(), page);
    // The period key is read at the click, so a retry asks for the period chosen at that moment.
    connect(m_body.retry, &QPushButton::clicked, this, [this] {
        container().refresh(cash_bank::filteredExpenseProvider(periodKey()));
    });
    setDataPage(page);

    // The returned task is dropped here: a QCoro task starts at once and runs on without being
    // awaited.
    connect(m_body.add, &QPushButton::clicked, this, [this] { addExpense(); });
    // The spec is built inside the callback, so it takes the expenses and the period held when the
    // export runs, not those held when the screen was made.
    setDocumentExport(0, [this](const DocumentServices& services, const ReportBusiness& business) {
        entry_report::exportPdf(this, services, business,
                                [this] { return expenseReportPdfSpec(m_expenses, reportPeriod()); });
    });
    setDocumentExport(1, [this](const DocumentServices& services, const ReportBusiness& business) {
        // The system time stands in when the application supplies no clock.
        const QDateTime now = clock() ? clock()->now() : QDateTime::currentDateTime();
        entry_report::exportExcel(services, business, QStringLiteral("Expense_Report"),
                                  [this, &now] { return expenseReportSheetSpec(m_expenses, reportPeriod(), now); });
    });
    bindPeriod(cash_bank::filteredExpenseProvider);
    start();
}

ExpenseReport::~ExpenseReport() = default;

// Copies the entries at the positions in m_shown, so it is valid only while m_shown was worked out
// from the current m_expenses.
QList<cash_bank::Expense> ExpenseReport::shownExpenses() const
{
    return entry_report::picked(m_expenses, m_shown);
}

void ExpenseReport::showState()
{
    // A failure stays on the screen with a way to ask again.
    const auto expenses = readPeriod(cash_bank::filteredExpenseProvider,
                                     [this](const QString& message) { entry_report::showFailure(m_body, message); });
    if (!expenses)
        return;
    entry_report::showList(m_body);
    m_expenses = *expenses;
    // Has to follow the assignment of m_expenses, because m_shown holds positions in that list. If
    // a search matches the first and third of three entries, m_shown is {0, 2} and table row 1
    // reads m_expenses.at(2).
    m_shown = searchExpenses(m_expenses, searchText());
    const QList<cash_bank::Expense> shown = shownExpenses();
    const QString money = orvella::currency();
    entry_report::fillTable(
        m_body, int(m_shown.size()),
        [this, money](int row) -> entry_report::Row {
            const cash_bank::Expense& e = m_expenses.at(m_shown.at(row));
            // A missing text or category leaves its cell empty, and a missing amount counts as 0.
            return {e.expanseFor.value_or(QString()),
                    e.category ? e.category->categoryName.value_or(QString()) : QString(),
                    entry_report::listDate(e.expenseDate), money + toFixed2(e.amount ? e.amount->toDouble() : 0.0)};
        },
        QColor(0xEF, 0x44, 0x44));
    // The total covers the entries the search left, so it changes as the user types.
    m_body.total->setText(money + toFixed2(expenseTotal(shown)));
    // Emptiness is judged on the whole period, not on the search: a search without a match still
    // leaves the exports something to write.
    setExportsAvailable(business() != nullptr, m_expenses.isEmpty());
}

QCoro::Task<void> ExpenseReport::addExpense()
{
    return addEntryAndRefresh(this, container(), m_hooks.addExpense,
                              [this] { return reportPlaceholder(m_hooks, S::of(this).addExpense()); });
}

} // namespace orvella::reports
