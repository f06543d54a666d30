// Party ledgers: a ledger of 10,000 rows in 500 pages of 20 from a fake repository (decoding a
// page, appending the first and the last page to the notifier and the table, a scroll frame of
// the table, the PDF and the workbook of all rows, the memory the rows take), and the ledger
// party list of 5,000 parties (a search keystroke with its totals and model, the customer
// ledger report).
#include "core/documents/pdf/font_set.h"
#include "core/documents/xlsx/workbook.h"
#include "core/json/json.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"
#include "core/l10n/s.h"
#include "ledger/logic/ledger_party_rules.h"
#include "ledger/logic/ledger_report.h"
#include "ledger/logic/party_ledger_notifier.h"
#include "ledger/ui/ledger_party_model.h"
#include "ledger/ui/ledger_table_model.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include <malloc.h>

#include <memory>
#include <string>

using namespace orvella;
using namespace orvella::ledger;

namespace {

// Two data sets are built once and kept for the whole process: the decoded ledger pages of pages()
// and the parties of sampleParties(). main() fills both before the benchmarks start, so their
// making falls outside the timings. The fake fetch serves the notifier from pages(), and allRows()
// joins the same pages for the table, the PDF and the workbook. The page decode and memory
// benchmarks make their own bodies with pageBody(), because decoding is what they measure.
constexpr int kPages = 500;
constexpr int kPerPage = 20;
constexpr int kParties = 5000;

QByteArray pageBody(int page)
{
    Json rows = Json::array();
    for (int i = 0; i < kPerPage; ++i) {
        // Row numbers run on across pages, from 1 to 10,000: the first row of page 250 is 249 * 20
        // + 1 = 4981.
        const int n = (page - 1) * kPerPage + i + 1;
        // Row 4981 is a "Sales" row with credit "581" as text, debit 31, day 23 and balance
        // 5981.25. Even rows have a numeric credit instead, so both forms get decoded. The day
        // stays between 10 and 27 and needs no padding.
        rows.push_back(Json{{"id", n},
                            {"platform", n % 3 ? "Sales" : "Payment"},
                            {"credit_amount", n % 2 ? Json(std::to_string(100 + n % 900)) : Json(12.5 * (n % 7))},
                            {"debit_amount", Json(double(n % 50))},
                            {"date", "2024-03-" + std::to_string(10 + n % 18) + " 10:15:00"},
                            {"balance", 1000.25 + n},
                            {"invoice_no", "S-" + std::to_string(n)}});
    }
    const Json body{{"data", rows}, {"current_page", page}, {"last_page", kPages}};
    return QByteArray::fromStdString(body.dump());
}

const std::vector<PartyLedgerResponse>& pages()
{
    static const std::vector<PartyLedgerResponse> all = [] {
        std::vector<PartyLedgerResponse> out;
        for (int p = 1; p <= kPages; ++p)
            out.push_back(PartyLedgerResponse::fromBody(pageBody(p), p));
        return out;
    }();
    return all;
}

QList<PartyLedgerModel> allRows()
{
    QList<PartyLedgerModel> rows;
    for (const PartyLedgerResponse& page : pages())
        rows.append(page.data);
    return rows;
}

// A repository that answers at once from the pages made above.
PartyLedgerNotifier::PageFetch fakeFetch()
{
    return [](QString, int page, QString) -> QCoro::Task<PartyLedgerResponse> {
        // Pages past the last one repeat page 500. Pages count from 1, so a page of 0 would make
        // at() throw. Nothing is awaited, so the task does not wait for an event loop.
        co_return pages().at(std::size_t(std::min(page, kPages) - 1));
    };
}

void BM_LedgerPageDecode(benchmark::State& state)
{
    const QByteArray body = pageBody(250);
    for (auto _ : state) {
        PartyLedgerResponse page = PartyLedgerResponse::fromBody(body, 250);
        benchmark::DoNotOptimize(page.data.size());
    }
    state.counters["bytes"] = double(body.size());
}
BENCHMARK(BM_LedgerPageDecode)->Unit(benchmark::kMicrosecond);

// Appending one page (the notifier's state and the table's insert) with Arg pages held.
void BM_LedgerAppendPage(benchmark::State& state)
{
    // Registered with 1 and 499, so that the page added is the second or the last one.
    const int held = int(state.range(0));
    PartyLedgerNotifier notifier(QString(), QStringLiteral("1"), fakeFetch());
    LedgerTableModel model(QStringList{"Date", "Reference", "Description", "Credit", "Debit", "Balance"});
    // Passing the model as context ends the connection when the model goes. It is declared after
    // the notifier and so is destroyed first.
    QObject::connect(&notifier, &state::Notifier::changed, &model, [&] {
        model.setRows(notifier.state().transactions, notifier.state().generation);
    });
    // Makes held - 1 loads, which is none when held is 1.
    for (int p = 1; p < held; ++p)
        [[maybe_unused]] auto more = notifier.loadMore();
    // The connection was made after the notifier was constructed, so anything signalled before
    // that has not reached the table. This call hands over the current rows in any case.
    model.setRows(notifier.state().transactions, notifier.state().generation);
    const qsizetype keep = notifier.state().transactions.size();
    for (auto _ : state) {
        [[maybe_unused]] auto more = notifier.loadMore();
        state.PauseTiming();
        // Back to the rows held; the table starts over with them, outside the timing.
        notifier.update([keep, held](LedgerState& s) {
            // Undoes the load so that each pass starts from the same state. Without it the rows
            // would grow from pass to pass, and after page 500 there would be no further page to
            // append. The raised generation goes to setRows with the shortened list.
            s.transactions.resize(keep);
            s.page = held;
            s.hasMoreData = true;
            s.generation += 1;
        });
        state.ResumeTiming();
    }
    state.counters["rows_held"] = double(keep);
}
BENCHMARK(BM_LedgerAppendPage)->Arg(1)->Arg(kPages - 1)->Unit(benchmark::kMicrosecond);

void BM_LedgerScrollFrame(benchmark::State& state)
{
    LedgerTableModel model(QStringList{"Date", "Reference", "Description", "Credit", "Debit", "Balance"});
    model.setCurrency(QStringLiteral("$"));
    model.setReferencesReady(true);
    model.setRows(allRows(), 1);
    QTableView view;
    view.setModel(&model);
    view.resize(1200, 800);
    view.verticalHeader()->setDefaultSectionSize(40);
    view.show();
    QImage frame(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        QScrollBar* bar = view.verticalScrollBar();
        // Jumps of 997 rows bring mostly new rows into view: with a maximum of 5000 the positions
        // are 0, 997, 1994, 2991, 3988, 4985, 982. The lower limit of 1 avoids a division by zero
        // when there is nothing to scroll.
        bar->setValue((step++ * 997) % std::max(1, bar->maximum()));
        // Made anew in each pass, because an image can have only one active painter at a time and
        // this one ends with the pass.
        QPainter painter(&frame);
        view.viewport()->render(&painter);
    }
}
BENCHMARK(BM_LedgerScrollFrame)->Unit(benchmark::kMillisecond);

void BM_LedgerPdf(benchmark::State& state)
{
    const QList<PartyLedgerModel> rows = allRows();
    const pdf::FontSet fonts = pdf::FontSet::load();
    ReportBusiness business;
    business.companyName = QStringLiteral("Orvella");
    int count = 0;
    for (auto _ : state) {
        // The report spec is built inside the loop, so its cost counts along with layout and
        // saving; the rows and fonts are prepared outside.
        pdf::Document document = reportPdf(partyLedgerPdfSpec(rows, {QStringLiteral("all"), {}, {}}, QStringLiteral("$")),
                                           business, fonts, QDateTime::currentDateTime());
        const QByteArray bytes = document.save();
        count = document.pageCount();
        benchmark::DoNotOptimize(bytes.size());
    }
    state.counters["pages"] = count;
}
// UseRealTime reports by wall clock, which also covers work done on other threads.
BENCHMARK(BM_LedgerPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_LedgerXlsx(benchmark::State& state)
{
    const QList<PartyLedgerModel> rows = allRows();
    for (auto _ : state) {
        // A fresh workbook for each pass, so sheets do not pile up from one to the next.
        xlsx::Workbook workbook;
        writeReportWorkbook(workbook, partyLedgerSheetSpec(rows, {QStringLiteral("all"), {}, {}}, QDateTime::currentDateTime()),
                            QStringLiteral("Orvella"));
        const auto encoded = workbook.encode();
        // encode() can come back empty, so the result is tested before its size is read.
        benchmark::DoNotOptimize(encoded ? encoded->size() : 0);
    }
}
BENCHMARK(BM_LedgerXlsx)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The heap the 10,000 decoded rows take.
void BM_LedgerRowsMemory(benchmark::State& state)
{
    double bytes = 0;
    for (auto _ : state) {
        // The heap in use is read before the rows exist and again while they are still alive. The
        // page bodies are temporaries, already freed by the second reading, so they are not
        // counted as rows.
        const std::size_t before = mallinfo2().uordblks;
        QList<PartyLedgerModel> rows;
        for (int p = 1; p <= kPages; ++p)
            rows.append(PartyLedgerResponse::fromBody(pageBody(p), p).data);
        bytes = double(mallinfo2().uordblks - before);
        benchmark::DoNotOptimize(rows.size());
    }
    state.counters["MB"] = bytes / (1024.0 * 1024.0);
}
// One pass is enough, as the result is the counter and not the time.
BENCHMARK(BM_LedgerRowsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

const QList<parties::Party>& sampleParties()
{
    static const QList<parties::Party> all = [] {
        static const char* const types[] = {"Retailer", "Dealer", "Wholesaler", "Supplier", "customer"};
        QList<parties::Party> out;
        for (int i = 1; i <= kParties; ++i) {
            // Party 7 is "Party 7 Mensah", a Wholesaler with phone 5551000007, due 7 * 10.5 - 20 =
            // 53.5 and 707 paid. The due is negative when i % 13 is 0 or 1, so the totals meet
            // both signs.
            const Json json{{"id", i},
                            {"name", "Party " + std::to_string(i) + (i % 7 ? " Stores" : " Mensah")},
                            {"type", types[i % 5]},
                            {"phone", "555" + std::to_string(1000000 + i)},
                            {"due", double(i % 13) * 10.5 - 20},
                            {"sales_count", i % 40},
                            {"total_sale_amount", 1500.5 + i},
                            {"total_sale_paid", 700 + i % 300}};
            out.append(parties::Party::fromJson(JsonView(json)));
        }
        return out;
    }();
    return all;
}

void BM_PartySearchKeystroke(benchmark::State& state)
{
    const QList<parties::Party>& all = sampleParties();
    LedgerPartyModel model;
    // The texts range from wide to narrower: "p" occurs in all the names if case is ignored,
    // "555100" starts all the phone numbers, and "stores" fits the names where i is not a multiple
    // of 7.
    const QStringList typed{"p", "pa", "par", "part", "party 1", "555100", "stores"};
    int i = 0;
    for (auto _ : state) {
        const QString& search = typed.at(i++ % typed.size());
        // The totals take the whole list and not the search text, so they are worked out again on
        // each keystroke with the same result.
        const LedgerDueTotals totals = ledgerDueTotals(all, LedgerListMode::Plain, QStringLiteral("All"));
        model.setParties(all, filteredPartyRows(all, LedgerListMode::Plain, QStringLiteral("All"), search),
                         QStringLiteral("$"));
        benchmark::DoNotOptimize(totals.customer);
    }
}
BENCHMARK(BM_PartySearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_CustomerLedgerReportPdf(benchmark::State& state)
{
    const QList<parties::Party>& shown = sampleParties();
    const pdf::FontSet fonts = pdf::FontSet::load();
    ReportBusiness business;
    business.companyName = QStringLiteral("Kiosk");
    int count = 0;
    for (auto _ : state) {
        // The list is built before the loop, so a pass covers the spec, the layout and the saving
        // of a report on all 5,000 parties.
        pdf::Document document = reportPdf(ledgerPartiesReportSpec(shown, LedgerReportKind::Customer), business, fonts,
                                           QDateTime::currentDateTime());
        const QByteArray bytes = document.save();
        count = document.pageCount();
        benchmark::DoNotOptimize(bytes.size());
    }
    state.counters["parties"] = double(shown.size());
    state.counters["pages"] = count;
}
BENCHMARK(BM_CustomerLedgerReportPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already set is kept; otherwise the offscreen plugin lets the table benchmark run without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QApplication and not a QGuiApplication, because QTableView is a widget.
    QApplication app(argc, argv);
    S::load(QStringLiteral("en"));
    // Called only to fill the static data now, so that the first benchmark to use it does not pay
    // for it.
    pages();
    sampleParties();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
