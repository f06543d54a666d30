#include "reports/ui/expense_report_screen.h"

#include "cash_bank/entries/entry_repos.h"
#include "core/crud/error_text.h"
#include "core/documents/document_feedback.h"
#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/navigation/navigator.h"
#include "core/platform/clock.h"
#include "core/report/report_export.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/session/ui/branch_prompt.h"
#include "l10n/s.h"
#include "reports/logic/expense_report.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <any>

namespace orvella::reports {

namespace {

constexpr char kRight[] = "expense-reports.read";

ReportScreenSpec expenseSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("expenseReport");
    spec.title = s.expenseReport();
    spec.right = QString::fromLatin1(kRight);
    spec.gate = ReportScreenSpec::Gate::BodyOnly;
    spec.search = ReportScreenSpec::Search::TrimmedLowerCase;
    spec.searchHint = s.search();
    spec.period = PeriodFilterPolicy{};
    ReportScreenSpec::ExportAction pdf;
    pdf.objectName = QStringLiteral("expenseReportPdf");
    pdf.tooltip = QStringLiteral("PDF Report");
    pdf.icon = report_glyphs::Glyph::Pdf;
    pdf.right = QString::fromLatin1(kRight);
    pdf.emptyText = s.noDataAvailableForGeneratePdf();
    pdf.emptyKind = ReportScreenSpec::Toast::Info;
    ReportScreenSpec::ExportAction excel = pdf;
    excel.objectName = QStringLiteral("expenseReportExcel");
    excel.tooltip = QStringLiteral("Excel Report");
    excel.icon = report_glyphs::Glyph::Sheet;
    spec.exports = {pdf, excel};
    return spec;
}

// "dd MMM yyyy" in the current language; empty when absent or no date.
QString listDate(const std::optional<QString>& text)
{
    const std::optional<QDateTime> date = parseServerDate(text);
    return date ? QLocale().toString(date->date(), QStringLiteral("dd MMM yyyy")) : QString();
}

} // namespace

ExpenseReport::ExpenseReport(AppContext& context, ReportHooks hooks, bool isReport, QWidget* parent)
    : ReportScreenFrame(context, expenseSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
{
    Q_UNUSED(isReport); // the menu and the route open the same screen
    const S& s = S::current();
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    m_table = new QTableWidget(0, 4, page);
    m_table->setObjectName(QStringLiteral("expenseTable"));
    m_table->setHorizontalHeaderLabels({s.expenseFor(), s.category(), s.date(), s.amount()});
    m_table->verticalHeader()->hide();
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setMinimumHeight(360);
    column->addWidget(m_table, 1);
    m_empty = new QLabel(s.noData(), page);
    m_empty->setObjectName(QStringLiteral("expenseEmpty"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("font-size: 16px; color: #6B7280; padding: 60px 0;"));
    column->addWidget(m_empty);

    m_errorBox = new QWidget(page);
    m_errorBox->setObjectName(QStringLiteral("expenseError"));
    auto* errorColumn = new QVBoxLayout(m_errorBox);
    m_errorText = new QLabel(m_errorBox);
    m_errorText->setObjectName(QStringLiteral("expenseErrorText"));
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(m_errorText);
    auto* retry = new QPushButton(s.retry(), m_errorBox);
    retry->setObjectName(QStringLiteral("expenseRetry"));
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    column->addWidget(m_errorBox);
    connect(retry, &QPushButton::clicked, this, [this] {
        container().refresh(cash_bank::filteredExpenseProvider(periodKey()));
    });

    m_totalBar = new QWidget(page);
    m_totalBar->setObjectName(QStringLiteral("expenseTotalBar"));
    auto* bar = new QHBoxLayout(m_totalBar);
    auto* label = new QLabel(s.total() + QLatin1Char(':'), m_totalBar);
    label->setTextFormat(Qt::PlainText);
    bar->addWidget(label);
    m_total = new QLabel(m_totalBar);
    m_total->setObjectName(QStringLiteral("expenseTotal"));
    m_total->setTextFormat(Qt::PlainText);
    m_total->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700; color: #EF4444;"));
    bar->addWidget(m_total);
    bar->addStretch();
    m_add = new QPushButton(QStringLiteral("+ ") + s.addExpense(), m_totalBar);
    m_add->setObjectName(QStringLiteral("expenseAdd"));
    bar->addWidget(m_add);
    column->addWidget(m_totalBar);
    setDataPage(page);

    connect(m_add, &QPushButton::clicked, this, [this] { addExpense(); });
    setExportRun(0, [this] { exportPdf(); });
    setExportRun(1, [this] { exportExcel(); });
    bindPeriod(cash_bank::filteredExpenseProvider);
    start();
}

ExpenseReport::~ExpenseReport() = default;

QList<cash_bank::Expense> ExpenseReport::shownExpenses() const
{
    QList<cash_bank::Expense> shown;
    for (qsizetype i : m_shown)
        shown.append(m_expenses.at(i));
    return shown;
}

void ExpenseReport::showState()
{
    if (!permitted()) {
        setExportsAvailable(false, true);
        return;
    }
    const auto value = container().read(cash_bank::filteredExpenseProvider(periodKey()));
    if (value.hasError()) {
        // The failure stays on the screen with a way to ask again.
        showData();
        m_errorText->setText(value.errorMessage());
        m_errorBox->setVisible(true);
        m_table->setVisible(false);
        m_empty->setVisible(false);
        m_totalBar->setVisible(false);
        setExportsAvailable(false, true);
        return;
    }
    if (!showAsyncState(value)) {
        setExportsAvailable(false, true);
        return;
    }
    m_errorBox->setVisible(false);
    m_totalBar->setVisible(true);
    m_expenses = *value.valueOrNull();
    m_shown = searchExpenses(m_expenses, searchText());
    const QList<cash_bank::Expense> shown = shownExpenses();
    const QString money = orvella::currency();
    m_table->setRowCount(int(shown.size()));
    for (int row = 0; row < int(shown.size()); ++row) {
        const cash_bank::Expense& e = shown.at(row);
        const auto set = [&](int col, const QString& text, const QColor& colour = QColor()) {
            auto* cell = new QTableWidgetItem(text);
            cell->setFlags(Qt::ItemIsEnabled);
            cell->setTextAlignment(col == 3 ? Qt::AlignRight | Qt::AlignVCenter
                                   : col == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                              : Qt::AlignCenter);
            if (colour.isValid())
                cell->setForeground(colour);
            m_table->setItem(row, col, cell);
        };
        set(0, e.expanseFor.value_or(QString()));
        const QString category = e.category ? e.category->categoryName.value_or(QString()) : QString();
        set(1, category);
        set(2, listDate(e.expenseDate));
        set(3, money + toFixed2(e.amount ? e.amount->toDouble() : 0.0), QColor(0xEF, 0x44, 0x44));
    }
    m_table->setVisible(!shown.isEmpty());
    m_empty->setVisible(shown.isEmpty());
    m_total->setText(money + toFixed2(expenseTotal(shown)));
    setExportsAvailable(business() != nullptr, m_expenses.isEmpty());
}

ReportPeriod ExpenseReport::reportPeriod() const
{
    return {periodFilter().selectedPeriod(), periodFilter().periodStart(), periodFilter().periodEnd()};
}

QCoro::Task<void> ExpenseReport::addExpense()
{
    QPointer<ExpenseReport> self(this);
    bool allowed = false;
    try {
        allowed = co_await checkActionWhenNoBranch(this, container());
    } catch (...) {
        allowed = false;
    }
    if (!self || !allowed)
        co_return;
    navigation::Navigator* navigator = navigation::Navigator::of(this);
    if (!navigator)
        co_return;
    QWidget* form = m_hooks.addExpense ? m_hooks.addExpense() : nullptr;
    if (!form)
        form = reportPlaceholder(m_hooks, S::of(this).addExpense());
    const std::any result = co_await navigator->push(form);
    if (!self)
        co_return;
    const bool* saved = std::any_cast<bool>(&result);
    if (saved && *saved)
        refreshPeriod();
}

void ExpenseReport::exportPdf()
{
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record)
        return;
    ReportPdfSpec spec;
    try {
        spec = expenseReportPdfSpec(m_expenses, reportPeriod());
    } catch (...) {
        const QString text = crud::errorText(std::current_exception());
        services->feedback.showError(QStringLiteral("Error: ") + text);
        qWarning().noquote() << QStringLiteral("Error during PDF generation: ") + text;
        return;
    }
    exportReportPdf(*services, this, std::move(spec), reportBusiness(*record), QStringLiteral("report"));
}

void ExpenseReport::exportExcel()
{
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record)
        return;
    const QDateTime now = clock() ? clock()->now() : QDateTime::currentDateTime();
    try {
        const ReportSheetSpec sheet = expenseReportSheetSpec(m_expenses, reportPeriod(), now);
        exportReportExcel(*services, sheet, reportBusiness(*record), QStringLiteral("Expense_Report"),
                          QStringLiteral("Report Generated"));
    } catch (...) {
        const QString text = crud::errorText(std::current_exception());
        services->feedback.showError(QStringLiteral("Error: ") + text);
        qWarning().noquote() << QStringLiteral("Error during Excel generation: ") + text;
    }
}

} // namespace orvella::reports
