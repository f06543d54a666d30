#include "reports/ui/income_report_screen.h"

#include "cash_bank/entries/entry_repos.h"
#include "core/crud/error_text.h"
#include "core/documents/document_feedback.h"
#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/navigation/navigator.h"
#include "core/platform/clock.h"
#include "core/report/report_export.h"
#include "core/report/ui/report_summary_cards.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/session/ui/branch_prompt.h"
#include "l10n/s.h"
#include "reports/logic/income_report.h"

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

constexpr char kRight[] = "income-reports.read";

ReportScreenSpec incomeSpec(const S& s)
{
    ReportScreenSpec spec;
    spec.objectName = QStringLiteral("incomeReport");
    spec.title = s.incomeReport();
    spec.right = QString::fromLatin1(kRight);
    spec.gate = ReportScreenSpec::Gate::BodyOnly;
    spec.search = ReportScreenSpec::Search::TrimmedLowerCase;
    spec.searchHint = s.searchWith();
    spec.period = PeriodFilterPolicy{};
    ReportScreenSpec::ExportAction pdf;
    pdf.objectName = QStringLiteral("incomeReportPdf");
    pdf.tooltip = QStringLiteral("PDF Report");
    pdf.icon = report_glyphs::Glyph::Pdf;
    ReportScreenSpec::ExportAction excel = pdf;
    excel.objectName = QStringLiteral("incomeReportExcel");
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

IncomeReport::IncomeReport(AppContext& context, ReportHooks hooks, bool isReport, QWidget* parent)
    : ReportScreenFrame(context, incomeSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
    , m_isReport(isReport)
{
    const S& s = S::current();
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    ReportSummaryLayout cardsLayout;
    cardsLayout.columns = [](int width) { return width >= 650 ? 3 : 1; };
    cardsLayout.gap = [](int width) { return width >= 650 ? 14 : 12; };
    m_cards = new ReportSummaryCards(cardsLayout, page);
    m_cards->setObjectName(QStringLiteral("incomeCards"));
    column->addWidget(m_cards);
    m_table = new QTableWidget(0, 4, page);
    m_table->setObjectName(QStringLiteral("incomeTable"));
    m_table->setHorizontalHeaderLabels({s.incomeFor(), s.category(), s.date(), s.amount()});
    m_table->verticalHeader()->hide();
    m_table->setAlternatingRowColors(true);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setMinimumHeight(360);
    column->addWidget(m_table, 1);
    m_empty = new QLabel(s.noData(), page);
    m_empty->setObjectName(QStringLiteral("incomeEmpty"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("font-size: 16px; color: #6B7280; padding: 60px 0;"));
    column->addWidget(m_empty);

    m_errorBox = new QWidget(page);
    m_errorBox->setObjectName(QStringLiteral("incomeError"));
    auto* errorColumn = new QVBoxLayout(m_errorBox);
    m_errorText = new QLabel(m_errorBox);
    m_errorText->setObjectName(QStringLiteral("incomeErrorText"));
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setWordWrap(true);
    m_errorText->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(m_errorText);
    auto* retry = new QPushButton(s.retry(), m_errorBox);
    retry->setObjectName(QStringLiteral("incomeRetry"));
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    column->addWidget(m_errorBox);
    connect(retry, &QPushButton::clicked, this, [this] {
        container().refresh(cash_bank::filteredIncomeProvider(periodKey()));
    });

    m_totalBar = new QWidget(page);
    m_totalBar->setObjectName(QStringLiteral("incomeTotalBar"));
    auto* bar = new QHBoxLayout(m_totalBar);
    auto* label = new QLabel(s.total() + QLatin1Char(':'), m_totalBar);
    label->setTextFormat(Qt::PlainText);
    bar->addWidget(label);
    m_total = new QLabel(m_totalBar);
    m_total->setObjectName(QStringLiteral("incomeTotal"));
    m_total->setTextFormat(Qt::PlainText);
    m_total->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700; color: #10B981;"));
    bar->addWidget(m_total);
    bar->addStretch();
    m_add = new QPushButton(QStringLiteral("+ ") + s.addIncome(), m_totalBar);
    m_add->setObjectName(QStringLiteral("incomeAdd"));
    bar->addWidget(m_add);
    m_add->setVisible(!m_isReport);
    column->addWidget(m_totalBar);
    setDataPage(page);

    connect(m_add, &QPushButton::clicked, this, [this] { addIncome(); });
    setExportRun(0, [this] { exportPdf(); });
    setExportRun(1, [this] { exportExcel(); });
    bindPeriod(cash_bank::filteredIncomeProvider);
    start();
}

IncomeReport::~IncomeReport() = default;

QList<cash_bank::Income> IncomeReport::shownIncomes() const
{
    QList<cash_bank::Income> shown;
    for (qsizetype i : m_shown)
        shown.append(m_incomes.at(i));
    return shown;
}

void IncomeReport::showState()
{
    if (!permitted()) {
        setExportsAvailable(false, true);
        return;
    }
    const auto value = container().read(cash_bank::filteredIncomeProvider(periodKey()));
    if (value.hasError()) {
        // The failure stays on the screen with a way to ask again.
        showData();
        m_errorText->setText(value.errorMessage());
        m_errorBox->setVisible(true);
        m_table->setVisible(false);
        m_empty->setVisible(false);
        m_totalBar->setVisible(false);
        m_cards->setVisible(false);
        setExportsAvailable(false, true);
        return;
    }
    if (!showAsyncState(value)) {
        setExportsAvailable(false, true);
        return;
    }
    m_errorBox->setVisible(false);
    m_totalBar->setVisible(true);
    m_cards->setVisible(true);
    m_incomes = *value.valueOrNull();
    m_shown = searchIncomes(m_incomes, searchText());
    const QList<cash_bank::Income> shown = shownIncomes();
    const QString money = orvella::currency();
    m_table->setRowCount(int(shown.size()));
    for (int row = 0; row < int(shown.size()); ++row) {
        const cash_bank::Income& e = shown.at(row);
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
        set(0, e.incomeFor.value_or(QString()));
        const QString category = e.category ? e.category->categoryName.value_or(QString()) : QString();
        set(1, category);
        set(2, listDate(e.incomeDate));
        set(3, QStringLiteral("+") + money + toFixed2(e.amount.toDouble()), QColor(0x10, 0xB9, 0x81));
    }
    m_table->setVisible(!shown.isEmpty());
    m_empty->setVisible(shown.isEmpty());
    const IncomeFigures figures = incomeFigures(shown);
    const S& s = S::of(this);
    m_cards->setCards({{s.total(), money + toFixed2(figures.total), QColor(0x10, 0xB9, 0x81), report_glyphs::Glyph::Wallet},
                       {QStringLiteral("Entries Count"), QString::number(figures.count), QColor(0x63, 0x66, 0xF1),
                        report_glyphs::Glyph::Receipt},
                       {QStringLiteral("Average Income"), money + toFixed2(figures.average), QColor(0xF5, 0x9E, 0x0B),
                        report_glyphs::Glyph::Analytics}});
    m_total->setText(money + toFixed2(figures.total));
    setExportsAvailable(business() != nullptr, m_incomes.isEmpty());
}

ReportPeriod IncomeReport::reportPeriod() const
{
    return {periodFilter().selectedPeriod(), periodFilter().periodStart(), periodFilter().periodEnd()};
}

QCoro::Task<void> IncomeReport::addIncome()
{
    QPointer<IncomeReport> self(this);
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
    QWidget* form = m_hooks.addIncome ? m_hooks.addIncome() : nullptr;
    if (!form)
        form = reportPlaceholder(m_hooks, S::of(this).addIncome());
    const std::any result = co_await navigator->push(form);
    if (!self)
        co_return;
    const bool* saved = std::any_cast<bool>(&result);
    if (saved && *saved)
        refreshPeriod();
}

bool IncomeReport::mayExport()
{
    if (permitted())
        return true;
    ui::TolvaneCustomSnackBar::show(this, false, S::of(this).incomeReportPermission());
    return false;
}

void IncomeReport::exportPdf()
{
    if (!mayExport())
        return;
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record)
        return;
    if (m_incomes.isEmpty()) {
        context().overlay->showInfo(S::of(this).genPdfWarn());
        return;
    }
    ReportPdfSpec spec;
    try {
        spec = incomeReportPdfSpec(m_incomes, reportPeriod());
    } catch (...) {
        const QString text = crud::errorText(std::current_exception());
        services->feedback.showError(QStringLiteral("Error: ") + text);
        qWarning().noquote() << QStringLiteral("Error during PDF generation: ") + text;
        return;
    }
    exportReportPdf(*services, this, std::move(spec), reportBusiness(*record), QStringLiteral("report"));
}

void IncomeReport::exportExcel()
{
    if (!mayExport())
        return;
    const std::optional<DocumentServices> services = context().documentServices();
    const BusinessInformationModel* record = business();
    if (!services || !record)
        return;
    // The spreadsheet holds the listed entries only.
    const QList<cash_bank::Income> listed = shownIncomes();
    if (listed.isEmpty()) {
        context().overlay->showInfo(S::of(this).genPdfWarn());
        return;
    }
    const QDateTime now = clock() ? clock()->now() : QDateTime::currentDateTime();
    try {
        const ReportSheetSpec sheet = incomeReportSheetSpec(listed, reportPeriod(), now);
        exportReportExcel(*services, sheet, reportBusiness(*record), QStringLiteral("Income_Report"),
                          QStringLiteral("Report Generated"));
    } catch (...) {
        const QString text = crud::errorText(std::current_exception());
        services->feedback.showError(QStringLiteral("Error: ") + text);
        qWarning().noquote() << QStringLiteral("Error during Excel generation: ") + text;
    }
}

} // namespace orvella::reports
