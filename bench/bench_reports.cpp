// The reports over a sales period of 50,000 sales: decoding the period's answer with the fast
// parser, the sales report from its construction to the first paint of its cards (the list
// already decoded), a search keystroke (the search, the four sums and the cards), the sales
// report as PDF (pages, rows per second, peak memory) and as workbook, and building the
// reports menu.
#include "core/documents/pdf/font_set.h"
#include "core/documents/xlsx/workbook.h"
#include "core/json/json.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"
#include "core/report/ui/report_card_grid.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "core/l10n/s.h"
#include "reports/logic/report_menu.h"
#include "reports/logic/report_providers.h"
#include "reports/logic/sale_report_export.h"
#include "reports/logic/sale_report_rows.h"
#include "reports/ui/reports_menu.h"
#include "reports/ui/sales_report_screen.h"
#include "core/records/sales_transaction_model.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

using namespace orvella;
using namespace orvella::reports;
using sales::SalesTransactionModel;

namespace {

// Measures the sales reports on one seeded answer, which is generated and decoded once and then
// shared by the benchmarks as a static list. Benchmarks that need a screen use a container whose
// providers return that list and a small business record, and they pump the event loop to let
// results and paints arrive. The search index, the exports and the menu entries are also timed
// without widgets, which separates their cost from that of the interface. The main function makes
// the samples before the library runs anything.
constexpr int kSales = 50000;

// The answer of GET "/sales" for a busy period: 50,000 sales with a seller, a customer (some
// walk-in), one to three lines, returns on some, amounts as integers and reals.
const QByteArray& sampleAnswer()
{
    static const QByteArray bytes = [] {
        static const char* const names[] = {"Rahim", "Fatima", "Karim", "Asha Stores", "Kofi", "চা ঘর", "شاي"};
        static const char* const products[] = {"Basmati Rice", "Green Tea", "Soap Bar", "Sugar", "Milk Powder"};
        // The fixed seed makes the amounts, line counts and products the same in each run.
        std::mt19937 rng(37);
        Json list = Json::array();
        for (int i = 1; i <= kSales; ++i) {
            const double total = double(100 + rng() % 500000) / 100.0;
            // Each third sale is wholly unpaid: for i = 3 the due equals the total and isPaid is
            // false. The rest are paid in full with a due of 0. Totals start at 1.00, so an unpaid
            // sale never passes the test paid >= total.
            const double paid = (i % 3 == 0) ? 0.0 : total;
            Json details = Json::array();
            // One to three lines, with the total split evenly as the price: 90.00 over three lines
            // gives 30.00 each. The line ids stay unique because l is below 10: sale 12 has 120,
            // 121 and 122.
            const int lines = 1 + int(rng() % 3);
            for (int l = 0; l < lines; ++l)
                details.push_back(Json{{"id", i * 10 + l}, {"quantities", 1 + int(rng() % 9)},
                                       {"price", total / lines},
                                       {"product", Json{{"id", 1 + int(rng() % 500)},
                                                        {"productName", products[rng() % 5]}}}});
            Json sale{{"id", i},
                      {"invoiceNumber", "S-" + std::to_string(100000 + i)},
                      {"saleDate", "2025-03-" + std::to_string(10 + i % 18) + " 10:15:00"},
                      {"totalAmount", total},
                      {"paidAmount", paid},
                      {"dueAmount", total - paid},
                      {"isPaid", paid >= total},
                      {"user", Json{{"id", 1 + i % 4}, {"name", i % 4 == 0 ? "Owner" : "Seller " + std::to_string(i % 4)}}},
                      {"details", details}};
            // For each ninth sale the party key is left out altogether instead of being null, so
            // 5,555 of the 50,000 sales take the decoder's path for a missing customer.
            if (i % 9 != 0)
                sale["party"] = Json{{"id", 1 + i % 300}, {"name", names[i % 7]}, {"phone", "0171" + std::to_string(i)}};
            list.push_back(sale);
        }
        return QByteArray::fromStdString(Json{{"message", "ok"}, {"data", list}}.dump());
    }();
    return bytes;
}

// Used for the timed decode and for the shared sample alike. The document ends with this call, so
// the returned records must not depend on it.
QList<SalesTransactionModel> decode(const QByteArray& bytes)
{
    const JsonDocument document = JsonDocument::parse(bytes);
    return sales::salesListFromJson(document.root()).records;
}

const QList<SalesTransactionModel>& sampleSales()
{
    // Decoded on first use and never changed afterwards; the benchmarks rely on getting the same
    // records whatever order they run in.
    static const QList<SalesTransactionModel> list = decode(sampleAnswer());
    return list;
}

// Reads one memory figure of the process, such as VmRSS or VmHWM, and turns kB into MiB: 51200 kB
// gives 50. The colon is part of the comparison, so a longer key with the same beginning does not
// match. A missing file or key gives 0.
double statusMiB(const QByteArray& key)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

// Brings the recorded peak memory down to the present use on Linux, so that a later VmHWM covers
// only what ran since. It does nothing if the file cannot be opened.
void resetPeak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

void countRows(benchmark::State& state, int rows)
{
    state.counters["rows"] = rows;
    // The rows are those of one iteration; the library multiplies them by the iterations and
    // divides by the time. With 50,000 rows, two iterations in 4 seconds give 25,000 rows per
    // second.
    state.counters["rows_per_s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

// A container whose period list and business record are already at hand.
struct Loaded
{
    // Must stay ahead of the context, which points to it: members are destroyed in reverse order.
    // For the same reason a Loaded object must stay where it was constructed, since a copied
    // context would still point to the first container.
    state::ProviderContainer container;
    AppContext context;

    // Sets the overrides first, then reads the business record and pumps events until it has a
    // value. Screens made afterwards find it ready, while the sales list is only fetched when
    // something asks for it.
    Loaded()
    {
        container.overrideWith(filteredSaleProvider,
                               [](state::Ref&, const FilterModel&) -> QCoro::Task<QList<SalesTransactionModel>> {
                                   // Works on a copy, so the shared sample remains intact for the
                                   // other benchmarks. The filter is ignored, and any period
                                   // returns the full list.
                                   QList<SalesTransactionModel> list = sampleSales();
                                   co_return list;
                               });
        container.overrideWith(businessInfoProvider, [](state::Ref&) -> QCoro::Task<BusinessInformationModel> {
            BusinessInformationModel record
                = BusinessInformationModel::fromJson(parseJson(R"({"data":{"companyName":"Kiosk","user":{"id":1}}})"));
            co_return record;
        });
        container.read(businessInfoProvider);
        while (!container.read(businessInfoProvider).hasValue())
            QCoreApplication::processEvents();
        context.container = &container;
    }
};

// Tells the first-paint loops when a widget has been sent a paint event. It only observes: the
// base class returns false, so the widget still paints.
class PaintWatch final : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The time covers parsing, building the records and freeing them at the end of each iteration. The
// answer itself is made before the loop.
void BM_SalesDecode(benchmark::State& state)
{
    const QByteArray& bytes = sampleAnswer();
    for (auto _ : state) {
        const QList<SalesTransactionModel> list = decode(bytes);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["sales"] = kSales;
    state.counters["MiB"] = double(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SalesDecode)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The screen made with the period's list at hand, until its cards have painted.
void BM_SalesReportFirstPaint(benchmark::State& state)
{
    Loaded loaded;
    // The period's list is fetched once; every screen shares it.
    auto keep = loaded.container.watch(filteredSaleProvider(FilterModel{QStringLiteral("today"), {}, {}}), nullptr,
                                       [](const auto&) {});
    // Uses the same filter value as the watch above; another one would name another list, and the
    // screens would not share this one.
    while (!loaded.container.read(filteredSaleProvider(FilterModel{QStringLiteral("today"), {}, {}})).hasValue())
        QCoreApplication::processEvents();
    for (auto _ : state) {
        auto screen = std::make_unique<SalesReportScreen>(loaded.context, ReportHooks{});
        PaintWatch watch;
        // The filter goes on before show, or the first paint of the cards could pass uncounted and
        // the loop would wait for a further one.
        screen->cards()->installEventFilter(&watch);
        screen->resize(1440, 900);
        screen->show();
        while (watch.paints == 0)
            QCoreApplication::processEvents();
        // Closing the screen is not part of opening it, so its destruction and the events that
        // follow are handled while the clock is stopped.
        state.PauseTiming();
        screen.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["sales"] = kSales;
}
BENCHMARK(BM_SalesReportFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// Growing prefixes of seller names and invoice numbers. Apart from case, "seller 2" and "owner"
// each fit 12,500 sales, while s-10012 begins only S-100120 to S-100129, so large and small
// results are both covered.
const QStringList kKeystrokes{"s", "se", "sel", "sell", "selle", "seller", "seller ", "seller 2", "s-1", "s-10",
                              "s-100", "s-1001", "s-10012", "owner", "o"};

// The search and the four sums over the period, without widgets.
void BM_SaleSearchKeystroke(benchmark::State& state)
{
    // The index is made before the loop; an iteration covers only one search and the sums over its
    // matches.
    const SaleSearchIndex index(sampleSales(), SaleSearch::SellerOrInvoice);
    int i = 0;
    for (auto _ : state) {
        const std::vector<int> shown = index.matching(kKeystrokes.at(i++ % kKeystrokes.size()));
        const SaleSearchIndex::Sums sums = index.sums(shown);
        benchmark::DoNotOptimize(sums.total);
    }
    state.counters["sales"] = kSales;
}
BENCHMARK(BM_SaleSearchKeystroke)->Unit(benchmark::kMillisecond);

// A keystroke in the open sales report: the search, the four figures and the cards.
void BM_SalesReportKeystroke(benchmark::State& state)
{
    Loaded loaded;
    auto screen = std::make_unique<SalesReportScreen>(loaded.context, ReportHooks{});
    screen->resize(1440, 900);
    screen->show();
    // Waits until the cards have entries, so the keystrokes work on the full list and not on a
    // screen that is still loading.
    while (screen->cards()->count() == 0)
        QCoreApplication::processEvents();
    // Found by its object name, so renaming the search field in the screen breaks this lookup.
    auto* field = screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"));
    int i = 0;
    // QLineEdit emits textChanged within setText, and only if the text differs. Neighbouring
    // entries differ, also when the list wraps from "o" to "s", so no iteration is idle. Events
    // are not processed here, so queued repaints are not timed.
    for (auto _ : state)
        field->setText(kKeystrokes.at(i++ % kKeystrokes.size()));
    state.counters["sales"] = kSales;
}
BENCHMARK(BM_SalesReportKeystroke)->Unit(benchmark::kMillisecond);

void BM_SalesReportPdf(benchmark::State& state)
{
    // Fetched ahead of the baseline below, so the sample's own memory is not reported as growth of
    // the export.
    const QList<SalesTransactionModel>& list = sampleSales();
    const pdf::FontSet fonts = pdf::FontSet::load();
    const ReportBusiness business{QStringLiteral("Kiosk"), QStringLiteral("Made by Orvella")};
    int pages = 0;
    qsizetype bytes = 0;
    // The reset comes first, then the baseline, then the loop. The peak counters after the loop
    // then describe the export alone.
    resetPeak();
    const double base = statusMiB("VmRSS");
    for (auto _ : state) {
        pdf::Document document = reportPdf(saleReportPdfSpec(list, QDateTime::currentDateTime(), std::nullopt),
                                           business, fonts, QDateTime::currentDateTime());
        const QByteArray pdf = document.save();
        pages = document.pageCount();
        bytes = pdf.size();
        benchmark::DoNotOptimize(bytes);
    }
    countRows(state, kSales);
    state.counters["pages"] = pages;
    state.counters["MiB"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = statusMiB("VmHWM");
    state.counters["peak_growth_MiB"] = statusMiB("VmHWM") - base;
}
BENCHMARK(BM_SalesReportPdf)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_SalesReportXlsx(benchmark::State& state)
{
    const QList<SalesTransactionModel>& list = sampleSales();
    qsizetype bytes = 0;
    for (auto _ : state) {
        xlsx::Workbook workbook;
        // The sheet specification, the writing and the encoding are timed together, with a new
        // workbook in each iteration.
        writeReportWorkbook(workbook, saleReportSheetSpec(list, QDateTime::currentDateTime(), std::nullopt),
                            QStringLiteral("Kiosk"));
        const auto encoded = workbook.encode();
        // An encode without a result is reported as 0 bytes, so that value in the counter means
        // there was no file.
        bytes = encoded ? encoded->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    countRows(state, kSales);
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_SalesReportXlsx)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The menu's entries for the user's rights and a search, without widgets.
void BM_ReportMenuView(benchmark::State& state)
{
    for (auto _ : state) {
        // The check accepts every right and the search text is empty. The entries are made anew in
        // each iteration, so their cost is included.
        const ReportMenuView view = reportMenuView(reportEntries(S::current()), [](const QString&) { return true; },
                                                   QString(), QStringLiteral("all"));
        benchmark::DoNotOptimize(view.visible.size());
    }
}
BENCHMARK(BM_ReportMenuView)->Unit(benchmark::kMicrosecond);

// The whole menu screen: made, laid out and painted once.
void BM_ReportsMenuBuild(benchmark::State& state)
{
    Loaded loaded;
    for (auto _ : state) {
        auto menu = std::make_unique<Reports>(loaded.context, ReportHooks{});
        PaintWatch watch;
        // The watch sits on the menu window itself, so the wait ends with the window's own first
        // paint event.
        menu->installEventFilter(&watch);
        menu->resize(1440, 900);
        menu->show();
        while (watch.paints == 0)
            QCoreApplication::processEvents();
        state.PauseTiming();
        menu.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReportsMenuBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is constructed, because the platform plugin is chosen there. A value
    // from the environment takes precedence over offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    S::load(QStringLiteral("en"));
    sampleAnswer(); // made before any timing
    // Decoded here so that no benchmark pays for it, whichever one a filter selects.
    sampleSales();
    benchmark::Initialize(&argc, argv);
    // Runs after both QApplication and the library have removed their own options; a mistyped flag
    // then stops the program with 1 instead of being ignored.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
