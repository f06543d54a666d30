/*
 * Loads the income entries of the chosen period and derives the cards, the table and the total bar
 * from those that match the search. showState stores the period's list in m_incomes and the
 * matching positions in m_shown, and shownIncomes turns these back into entries. Both exports pass
 * through exportEntries, which holds the shared checks: the PDF takes m_incomes, the spreadsheet
 * the result of shownIncomes. New entries come in through addIncome.
 */
#include "reports/ui/income_report_screen.h"

#include "cash_bank/logic/entries/entry_repos.h"
#include "core/documents/format/number_format.h"
#include "core/platform/clock.h"
#include "core/report/report_export.h"
#include "core/report/ui/entry_report_parts.h"
#include "core/report/ui/report_summary_cards.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "reports/ui/entry_form_flow.h"
#include "reports/logic/income_report.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>


namespace orvella::reports {

namespace {

constexpr char kRight[] = "income-reports.read";

ReportScreenSpec incomeSpec(const S& s)
{
    // One date box, as the profit and loss has it, with the language's "From" and "To".
    PeriodFilterPolicy period = PeriodFilterPolicy::lossProfit();
    period.placeholders = PeriodFilterPolicy::Placeholders::Localised;
    ReportScreenSpec spec = entry_report::screenSpec(QStringLiteral("income"), s.incomeReport(),
                                                     QString::fromLatin1(kRight), s.searchWith(), period);
    spec.exportsWhenDenied = true;
    return spec;
}

} // namespace

IncomeReport::IncomeReport(AppContext& context, ReportHooks hooks, bool isReport, QWidget* parent)
    : ReportScreenFrame(context, incomeSpec(S::current()), parent)
    , m_hooks(std::move(hooks))
    , m_isReport(isReport)
{
    const S& s = S::current();
    auto* page = new QWidget;
    auto* column = ui::column(page, {0, 0, 0, 0}, 14);
    ReportSummaryLayout cardsLayout;
    // Both functions switch at the same width: 650 gives three columns with a gap of 14, 649 a
    // single column with a gap of 12.
    cardsLayout.columns = [](int width) { return width >= 650 ? 3 : 1; };
    cardsLayout.gap = [](int width) { return width >= 650 ? 14 : 12; };
    m_cards = new ReportSummaryCards(cardsLayout, page);
    m_cards->setObjectName(QStringLiteral("incomeCards"));
    column->addWidget(m_cards);
    // The four headings must stay in the order of the cells that showState returns for each row.
    m_body = entry_report::buildBody(column, QStringLiteral("income"),
                                     {s.incomeFor(), s.category(), s.date(), s.amount()}, QColor(0x10, 0xB9, 0x81),
                                     s.addIncome(), page);
    // periodKey() is read at the click, so a retry asks for the period selected then, not the one
    // in force when the screen was built.
    connect(m_body.retry, &QPushButton::clicked, this, [this] {
        container().refresh(cash_bank::filteredIncomeProvider(periodKey()));
    });
    m_body.add->setVisible(!m_isReport);
    setDataPage(page);

    // The returned task is dropped on purpose: a QCoro task keeps running without being awaited.
    connect(m_body.add, &QPushButton::clicked, this, [this] { addIncome(); });
    setExportRun(0, [this] { exportPdf(); });
    setExportRun(1, [this] { exportExcel(); });
    bindPeriod(cash_bank::filteredIncomeProvider);
    start();
}

IncomeReport::~IncomeReport() = default;

QList<cash_bank::Income> IncomeReport::shownIncomes() const
{
    return entry_report::picked(m_incomes, m_shown);
}

void IncomeReport::showState()
{
    // A failure stays on the screen, without the cards, with a way to ask again.
    const auto incomes = readPeriod(cash_bank::filteredIncomeProvider, [this](const QString& message) {
        entry_report::showFailure(m_body, message);
        m_cards->setVisible(false);
    });
    // No list means there is nothing to draw yet or the failure callback has already run.
    // m_incomes and m_shown keep their former contents.
    if (!incomes)
        return;
    entry_report::showList(m_body);
    // Needed after a failed pass, whose callback hid the cards.
    m_cards->setVisible(true);
    m_incomes = *incomes;
    m_shown = searchIncomes(m_incomes, searchText());
    const QList<cash_bank::Income> shown = shownIncomes();
    const QString money = orvella::currency();
    // Rows map through m_shown: with m_shown = {3, 7}, row 1 reads m_incomes.at(7). A missing
    // purpose, category or category name becomes an empty cell. The currency text is copied into
    // the callback, so the cells use the same one as the cards.
    entry_report::fillTable(
        m_body, int(m_shown.size()),
        [this, money](int row) -> entry_report::Row {
            const cash_bank::Income& e = m_incomes.at(m_shown.at(row));
            return {e.incomeFor.value_or(QString()),
                    e.category ? e.category->categoryName.value_or(QString()) : QString(),
                    entry_report::listDate(e.incomeDate), QStringLiteral("+") + money + toFixed2(e.amount.toDouble())};
        },
        QColor(0x10, 0xB9, 0x81));
    // Worked out from the matching entries only, so the cards and the total bar follow the search.
    const IncomeFigures figures = incomeFigures(shown);
    const S& s = S::of(this);
    m_cards->setCards({{s.total(), money + toFixed2(figures.total), QColor(0x10, 0xB9, 0x81), report_glyphs::Glyph::Wallet},
                       {QStringLiteral("Entries Count"), QString::number(figures.count), QColor(0x63, 0x66, 0xF1),
                        report_glyphs::Glyph::Receipt},
                       {QStringLiteral("Average Income"), money + toFixed2(figures.average), QColor(0xF5, 0x9E, 0x0B),
                        report_glyphs::Glyph::Analytics}});
    m_body.total->setText(money + toFixed2(figures.total));
    // The full period decides whether there is something to export, not the search result.
    setExportsAvailable(business() != nullptr, m_incomes.isEmpty());
}

QCoro::Task<void> IncomeReport::addIncome()
{
    return addEntryAndRefresh(this, container(), m_hooks.addIncome,
                              [this] { return reportPlaceholder(m_hooks, S::of(this).addIncome()); });
}

void IncomeReport::exportEntries(const QList<cash_bank::Income>& entries,
                                 const std::function<void(const DocumentServices&, const ReportBusiness&)>& make)
{
    // entries and make are captured by reference, and exportExcel passes a local list. The
    // callback therefore has to run before this function returns; deferring it would need copies.
    runPermittedExport(S::of(this).incomeReportPermission(),
                       [this, &entries, &make](const DocumentServices& services, const ReportBusiness& shop) {
                           if (entries.isEmpty()) {
                               context().overlay->showInfo(S::of(this).genPdfWarn());
                               return;
                           }
                           make(services, shop);
                       });
}

void IncomeReport::exportPdf()
{
    exportEntries(m_incomes, [this](const DocumentServices& services, const ReportBusiness& shop) {
        // The document spec is built only when the helper calls this function, from the period's
        // list without the search.
        entry_report::exportPdf(this, services, shop, [this] { return incomeReportPdfSpec(m_incomes, reportPeriod()); });
    });
}

void IncomeReport::exportExcel()
{
    // The spreadsheet holds the listed entries only.
    const QList<cash_bank::Income> listed = shownIncomes();
    // A search without matches leaves the export available while the period has entries, yet
    // listed is then empty and exportEntries answers with the genPdfWarn message.
    exportEntries(listed, [this, &listed](const DocumentServices& services, const ReportBusiness& shop) {
        // The application clock comes first and the system time is the fallback. The moment is
        // taken once per export and handed to the sheet.
        const QDateTime now = clock() ? clock()->now() : QDateTime::currentDateTime();
        entry_report::exportExcel(services, shop, QStringLiteral("Income_Report"),
                                  [this, &listed, &now] { return incomeReportSheetSpec(listed, reportPeriod(), now); });
    });
}

} // namespace orvella::reports
