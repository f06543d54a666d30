// The purchase, due and all-transactions reports over periods of 50,000 records: decoding the
// transactions answer (each row with a nested sale), the all-transactions screen from its
// construction to the first paint of its rows (the answer already decoded), the PDFs and the
// workbooks of the purchase and due periods (with peak memory), and a purchase search
// keystroke with its sums.
#include "core/documents/pdf/document.h"
#include "core/documents/pdf/font_set.h"
#include "core/documents/xlsx/workbook.h"
#include "core/json/json.h"
#include "core/json/json_view.h"
#include "core/report/report_document.h"
#include "core/report/report_sheet.h"
#include "core/report/ui/report_card_grid.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "core/records/due_collection.h"
#include "core/l10n/s.h"
#include "parties/logic/party_providers.h"
#include "core/records/purchase_transaction.h"
#include "reports/logic/due_report_rules.h"
#include "reports/logic/purchase_report_export.h"
#include "reports/logic/purchase_report_rows.h"
#include "reports/logic/report_providers.h"
#include "reports/logic/transaction_report.h"
#include "reports/ui/all_transaction_report.h"
#include "pdf_writer_arg.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

using namespace orvella;
using namespace orvella::reports;

namespace {

// Measures the reports on three synthetic data sets (transactions, purchases, dues) that come from
// seeded generators and are kept in function-local statics, so the benchmarks read the same
// immutable records. The main function builds these sets before the library starts timing. The
// screen benchmark replaces the providers with coroutines that return the samples and pumps the
// event loop until a paint arrives. The export benchmarks reset the peak memory, take a baseline,
// run their loop and then report the growth, and that order has to be kept for the figures to mean
// anything.
constexpr int kRecords = 50000;

// Indexed with i % 7 by the generators below, so the length and that divisor must change together.
// The Bengali and Arabic entries send non-Latin text through decoding and export.
const char* const kNames[] = {"Rahim", "Fatima", "Karim", "Asha Stores", "Kofi", "চা ঘর", "شاي"};

// Draws from the caller's generator: first the total, then a quantity and a product id. Adding or
// removing a draw here shifts the values in the transactions that follow.
Json sampleSale(int i, std::mt19937& rng)
{
    // Whole cents turned into an amount: 100 to 500099 cents gives 1.00 to 5000.99, so a total is
    // never zero.
    const double total = double(100 + rng() % 500000) / 100.0;
    // The day is 10 plus 0 to 17, so it has two digits without padding and stays valid in March: i
    // = 35 gives 27, i = 36 gives 10 again.
    return Json{{"id", i},
                {"invoiceNumber", "S-" + std::to_string(100000 + i)},
                {"saleDate", "2025-03-" + std::to_string(10 + i % 18) + " 10:15:00"},
                {"totalAmount", total},
                {"paidAmount", total},
                {"dueAmount", 0},
                {"isPaid", true},
                {"user", Json{{"id", 1 + i % 4}, {"name", "Seller " + std::to_string(i % 4)}}},
                {"party", Json{{"id", 1 + i % 300}, {"name", kNames[i % 7]}, {"phone", "0171" + std::to_string(i)}}},
                {"details", Json::array({Json{{"id", i * 10}, {"quantities", 1 + int(rng() % 9)},
                                              {"product", Json{{"id", 1 + int(rng() % 500)}, {"productName", "Rice"}}}}})}};
}

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// first call is expensive and belongs outside timed loops.
const QByteArray& transactionsAnswer()
{
    static const QByteArray bytes = [] {
        static const char* const platforms[] = {"sale", "purchase", "due_collect", "income", "expense"};
        // A fixed seed, with a generator whose sequence the C++ standard defines, gives the same
        // raw draws in every run, so results can be compared.
        std::mt19937 rng(41);
        Json list = Json::array();
        // Platforms rotate with i % 5 (i = 1 is a purchase, i = 5 a sale), and each third row is a
        // debit. The nested sale is added whatever the platform is, so decoding has the same work
        // in each row.
        for (int i = 1; i <= kRecords; ++i) {
            const double amount = double(100 + rng() % 500000) / 100.0;
            list.push_back(Json{{"id", i},
                                {"platform", platforms[i % 5]},
                                {"transaction_type", "cash_payment"},
                                {"type", i % 3 == 0 ? "debit" : "credit"},
                                {"amount", amount},
                                {"total_amount", amount},
                                {"date", "2025-03-" + std::to_string(10 + i % 18) + "T10:15:00.000000Z"},
                                {"invoice_no", "T-" + std::to_string(i)},
                                {"reference_id", i},
                                {"sale", sampleSale(i, rng)}});
        }
        // The three totals are fixed figures, not sums of the generated rows, so they cannot be
        // used to check the rows.
        return QByteArray::fromStdString(
            Json{{"message", "ok"}, {"total_amount", 1.0e7}, {"money_in", 8.0e6}, {"money_out", 2.0e6}, {"data", list}}
                .dump());
    }();
    return bytes;
}

// The parsed document is a local that ends with this function, so the returned model must not
// depend on it staying alive. Parsing and model building both count in the decode benchmark.
TransactionModel decodeTransactions(const QByteArray& bytes)
{
    const JsonDocument document = JsonDocument::parse(bytes);
    return TransactionModel::fromJson(document.root());
}

const TransactionModel& sampleTransactions()
{
    // The first use pays for generating the bytes as well as decoding them; later calls only
    // return the reference.
    static const TransactionModel model = decodeTransactions(transactionsAnswer());
    return model;
}

// Generates JSON, writes it out as text and reads it back through the purchase list decoder, so
// the records have the form that decoding gives them. The work is done once, on the first call.
const QList<purchases::PurchaseTransaction>& samplePurchases()
{
    static const QList<purchases::PurchaseTransaction> list = [] {
        std::mt19937 rng(42);
        Json data = Json::array();
        for (int i = 1; i <= kRecords; ++i) {
            const double total = double(100 + rng() % 500000) / 100.0;
            // Each fourth purchase is half unpaid: with i = 4 and a total of 100.00, 50.00 is
            // paid, 50.00 is due and isPaid is false. The others have a due of exactly 0.0, which
            // the comparison for isPaid relies on.
            const double due = i % 4 == 0 ? total / 2 : 0.0;
            data.push_back(Json{{"id", i},
                                {"invoiceNumber", "P-" + std::to_string(100000 + i)},
                                {"purchaseDate", "2025-03-" + std::to_string(10 + i % 18) + " 10:15:00"},
                                {"totalAmount", total},
                                {"paidAmount", total - due},
                                {"dueAmount", due},
                                {"isPaid", due == 0},
                                {"user", Json{{"id", 1}, {"name", "Buyer " + std::to_string(i % 5)}}},
                                {"party", Json{{"id", 1 + i % 50}, {"name", kNames[i % 7]}, {"type", "Supplier"}}}});
        }
        // The list decoder is given the root of a JsonDocument, which is parsed from bytes, so the
        // tree built above has to pass through text first.
        const std::string text = Json{{"data", data}}.dump();
        const JsonDocument document = JsonDocument::parse(QByteArray::fromStdString(text));
        return purchases::purchaseListFromJson(document.root()).records;
    }();
    return list;
}

// Unlike the purchases, each record is decoded straight from its Json object, without a round trip
// through text.
const QList<dues::DueCollection>& sampleDues()
{
    static const QList<dues::DueCollection> list = [] {
        std::mt19937 rng(43);
        QList<dues::DueCollection> out;
        out.reserve(kRecords);
        for (int i = 1; i <= kRecords; ++i) {
            const double total = double(100 + rng() % 500000) / 100.0;
            // Odd records are paid in full and even ones by a quarter: a total of 100.00 with i =
            // 2 leaves 75.00 after the payment.
            const double paid = i % 2 ? total : total / 4;
            const Json json{{"invoiceNumber", "D-" + std::to_string(i)},
                            {"paymentDate", "2025-03-" + std::to_string(10 + i % 18)},
                            {"totalDue", total},
                            {"payDueAmount", paid},
                            {"dueAmountAfterPay", total - paid},
                            {"party", Json{{"id", i % 90}, {"name", kNames[i % 7]}, {"type", i % 3 ? "Retailer" : "Supplier"}}},
                            {"user", Json{{"id", 1}, {"name", "Owner"}}}};
            out.append(dues::DueCollection::fromJson(json));
        }
        return out;
    }();
    return list;
}

// Finds the line of the process status that starts with the key and a colon, takes the first word
// after it, which Linux gives in kB, and converts it: 204800 kB becomes 200. If the file cannot be
// opened or the key is absent, the result is 0.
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

// On Linux, writing 5 to this file sets the peak resident size (VmHWM) back to the current one.
// Without it the peak would still include the building of the samples and earlier benchmarks.
// Where the file cannot be opened, the old peak stays.
void resetPeak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Call it after the loop, with the VmRSS value in MiB taken before it. A base of 300 and a peak of
// 420 give a growth of 120.
void memory(benchmark::State& state, double base)
{
    state.counters["peak_rss_MiB"] = statusMiB("VmHWM");
    state.counters["peak_growth_MiB"] = statusMiB("VmHWM") - base;
}

// Counts the paint events sent to the object it is installed on. The filter runs before the
// widget's own handler, but the waiting loops look at the count only after processEvents has
// returned.
class PaintWatch final : public QObject
{
public:
    // Starts at 0 for each screen because the loops make a new watch per iteration.
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // The base class returns false, so the event goes on to the widget; returning true would
        // swallow the paint.
        return QObject::eventFilter(watched, event);
    }
};

// The bytes are fetched before the loop, so generating them is not timed. Each model is destroyed
// at the end of its iteration, so freeing its rows is part of the measured time.
void BM_TransactionsDecode(benchmark::State& state)
{
    const QByteArray& bytes = transactionsAnswer();
    for (auto _ : state) {
        const TransactionModel model = decodeTransactions(bytes);
        benchmark::DoNotOptimize(model.rows().size());
    }
    state.counters["rows"] = kRecords;
    state.counters["MiB"] = double(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_TransactionsDecode)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The screen made with the answer at hand, until its rows have painted.
void BM_AllTransactionsFirstPaint(benchmark::State& state)
{
    // Declared before the context and the screens, so it is destroyed after them; the context
    // holds only a raw pointer to it.
    state::ProviderContainer container;
    AppContext context;
    // The overrides are set before anything reads the providers. This one ignores the filter, so
    // any key yields the same sample rows without a request.
    container.overrideWith(filteredTransactionProvider,
                           [](state::Ref&, const TransactionFilteredModel&) -> QCoro::Task<TransactionModel> {
                               TransactionModel model = sampleTransactions();
                               co_return model;
                           });
    container.overrideWith(parties::partiesProvider, [](state::Ref&) -> QCoro::Task<QList<parties::Party>> {
        co_return QList<parties::Party>{};
    });
    container.overrideWith(businessInfoProvider, [](state::Ref&) -> QCoro::Task<BusinessInformationModel> {
        BusinessInformationModel record
            = BusinessInformationModel::fromJson(parseJson(R"({"data":{"companyName":"Kiosk","user":{"id":1}}})"));
        co_return record;
    });
    // The loop turns the event loop until the record is present, so the business information is
    // settled before the first screen is made.
    container.read(businessInfoProvider);
    while (!container.read(businessInfoProvider).hasValue())
        QCoreApplication::processEvents();
    context.container = &container;
    // Held, so that every screen finds the answer decoded.
    std::unique_ptr<AllTransactionReport> first = std::make_unique<AllTransactionReport>(context, ReportHooks{});
    // The key is taken from a real screen, so the answer awaited here is the one for the filter
    // that the timed screens start with.
    const TransactionFilteredModel key = first->filterKey();
    while (!container.read(filteredTransactionProvider(key)).hasValue())
        QCoreApplication::processEvents();
    for (auto _ : state) {
        auto screen = std::make_unique<AllTransactionReport>(context, ReportHooks{});
        PaintWatch watch;
        // Installed before show, so that the first paint cannot be missed.
        screen->rows()->installEventFilter(&watch);
        screen->resize(1440, 900);
        screen->show();
        while (watch.paints == 0)
            QCoreApplication::processEvents();
        // Destroying the screen and handling the events it leaves behind stay out of the time;
        // otherwise they would weigh on this or the next iteration.
        state.PauseTiming();
        screen.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRecords;
}
BENCHMARK(BM_AllTransactionsFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AllTransactionsPdf(benchmark::State& state)
{
    const pdf::FontSet fonts = pdf::FontSet::load();
    const ReportBusiness business{QStringLiteral("Kiosk"), QStringLiteral("Made by Orvella")};
    int pages = 0;
    qsizetype size = 0;
    // Makes sure the samples exist before the baseline is taken, so their memory counts in the
    // base and not in the growth.
    sampleTransactions();
    resetPeak();
    const double base = statusMiB("VmRSS");
    for (auto _ : state) {
        // The timed part covers the rows and totals of the specification, the page layout and the
        // saving. Loading the fonts happens once, before the loop.
        pdf::Document document = reportPdf(allTransactionPdfSpec(sampleTransactions()), business, fonts,
                                           QDateTime::currentDateTime());
        const QByteArray bytes = document.save(orvella::bench::pdfWriterArg(state, 0));
        pages = document.pageCount();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.size());
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(size);
    memory(state, base);
}
// Registers one run for each argument, 0 and 1, so the results show both values of qpdfwriter side
// by side. Two iterations are fixed because each builds a whole report.
BENCHMARK(BM_AllTransactionsPdf)->ArgName("qpdfwriter")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_PurchaseReportPdf(benchmark::State& state)
{
    const pdf::FontSet fonts = pdf::FontSet::load();
    const ReportBusiness business{QStringLiteral("Kiosk"), QStringLiteral("Made by Orvella")};
    qsizetype size = 0;
    samplePurchases();
    resetPeak();
    const double base = statusMiB("VmRSS");
    for (auto _ : state) {
        pdf::Document document
            = reportPdf(purchaseReportPdfSpec(samplePurchases(), QDateTime::currentDateTime(), std::nullopt), business,
                        fonts, QDateTime::currentDateTime());
        // The size is kept outside the loop, so the counter shows the file of the last iteration.
        size = document.save(orvella::bench::pdfWriterArg(state, 0)).size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = double(size);
    memory(state, base);
}
BENCHMARK(BM_PurchaseReportPdf)->ArgName("qpdfwriter")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_PurchaseReportXlsx(benchmark::State& state)
{
    // The purchases are not requested before the baseline here. They are already in memory because
    // main built them, and without that step their memory would show up as growth.
    resetPeak();
    const double base = statusMiB("VmRSS");
    for (auto _ : state) {
        xlsx::Workbook workbook;
        writeReportWorkbook(workbook, purchaseReportSheetSpec(samplePurchases(), QDateTime::currentDateTime(), std::nullopt),
                            QStringLiteral("Kiosk"));
        // The result is tested before use, and an encode without a result counts as size 0 instead
        // of being dereferenced.
        const auto encoded = workbook.encode();
        benchmark::DoNotOptimize(encoded ? encoded->size() : 0);
    }
    memory(state, base);
}
BENCHMARK(BM_PurchaseReportXlsx)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_DueReportPdf(benchmark::State& state)
{
    const pdf::FontSet fonts = pdf::FontSet::load();
    const ReportBusiness business{QStringLiteral("Kiosk"), QStringLiteral("Made by Orvella")};
    qsizetype size = 0;
    // Same order as in the other PDF benchmarks: samples first, then the peak reset, then the
    // baseline.
    sampleDues();
    resetPeak();
    const double base = statusMiB("VmRSS");
    for (auto _ : state) {
        pdf::Document document = reportPdf(dueReportPdfSpec(sampleDues(), std::nullopt, std::nullopt), business, fonts,
                                           QDateTime::currentDateTime());
        size = document.save(orvella::bench::pdfWriterArg(state, 0)).size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = double(size);
    memory(state, base);
}
BENCHMARK(BM_DueReportPdf)->ArgName("qpdfwriter")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_DueReportXlsx(benchmark::State& state)
{
    resetPeak();
    const double base = statusMiB("VmRSS");
    for (auto _ : state) {
        xlsx::Workbook workbook;
        writeReportWorkbook(workbook, dueReportSheetSpec(sampleDues(), std::nullopt, std::nullopt), QStringLiteral("Kiosk"));
        const auto encoded = workbook.encode();
        benchmark::DoNotOptimize(encoded ? encoded->size() : 0);
    }
    memory(state, base);
}
BENCHMARK(BM_DueReportXlsx)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The document layouts alone (rows and totals), without laying out pages.
void BM_ReportSpecs(benchmark::State& state)
{
    for (auto _ : state) {
        // Both specifications are built in each iteration, so the reported time is the sum of the
        // two. Only the row counts are read, to keep the results in use.
        benchmark::DoNotOptimize(purchaseReportPdfSpec(samplePurchases(), std::nullopt, std::nullopt).rows.size());
        benchmark::DoNotOptimize(dueReportPdfSpec(sampleDues(), std::nullopt, std::nullopt).rows.size());
    }
}
BENCHMARK(BM_ReportSpecs)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Prefixes as they grow while typing, first of the "Buyer n" names and then of the invoice
// numbers. They range from broad to narrow: apart from case, p-10012 begins only the ten numbers
// P-100120 to P-100129.
const QStringList kKeystrokes{"b", "bu", "buy", "buye", "buyer", "buyer ", "buyer 3", "p-1", "p-10", "p-100",
                              "p-1001", "p-10012", "o"};

// The search and the two sums over the period, without widgets.
void BM_PurchaseSearchKeystroke(benchmark::State& state)
{
    // Built once before the loop, so the cost of the index is not part of a keystroke.
    const UserInvoiceIndex index(samplePurchases());
    int i = 0;
    for (auto _ : state) {
        // Cycles through the 13 texts, so the time is an average over broad and narrow searches.
        // The matches go on to the sums as a list of ints.
        const std::vector<int> shown = index.matching(kKeystrokes.at(i++ % kKeystrokes.size()));
        const UserInvoiceIndex::Sums sums = index.sums(shown);
        benchmark::DoNotOptimize(sums.total);
    }
}
BENCHMARK(BM_PurchaseSearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Lets the program run without a display, while a platform set by the user is kept. It has to
    // come before QApplication, which picks the platform when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    S::load(QStringLiteral("en"));
    transactionsAnswer(); // made before any timing
    sampleTransactions();
    samplePurchases();
    sampleDues();
    benchmark::Initialize(&argc, argv);
    // QApplication and Initialize have taken out the options they know, so whatever is left is
    // unknown and ends the program before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
