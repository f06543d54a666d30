// The product and stock screens with a catalogue of 20,000 products: the search on every
// keystroke (the product grid's and the stock list's, the screen's whole path included), the
// stock list from its construction to the first paint of its table (the lists already decoded),
// the product grid likewise, and the stock report as PDF and as workbook, each beside its rows
// per second.
#include "core/documents/pdf/font_set.h"
#include "core/documents/xlsx/workbook.h"
#include "core/json/json.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "core/l10n/s.h"
#include "products/logic/product_list_decoding.h"
#include "products/logic/product_providers.h"
#include "products/ui/product_list_grid.h"
#include "products/ui/product_list_screen.h"
#include "products/stock/logic/product_search.h"
#include "products/stock/ui/stock_list_screen.h"
#include "products/stock/ui/stock_table_view.h"
#include "products/stock/logic/stock_list_view.h"
#include "products/stock/logic/stock_report.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>

#include <memory>
#include <random>
#include <string>

using namespace orvella;
using namespace orvella::products;

namespace {

// Times the product and stock screens and the stock reports over one generated catalogue, which is
// decoded from JSON once and then shared. The keystroke benchmarks step through a fixed list of
// search texts, either straight on an index or through the search field of an open screen. The
// first-paint ones build a screen over a container whose providers answer from memory, and run the
// event loop until its view has painted. The report ones build and encode a whole document in each
// pass. All of it relies on main having made the QApplication, loaded the texts and built the
// catalogue first.
constexpr int kProducts = 20000;

// 20,000 products as the server sends them: names from a few words, codes, one to three batches
// with prices and expiry dates, some variants and combos.
const QList<Product>& sampleProducts()
{
    // The lambda runs on the first call only; later calls return the same list, so references to
    // it stay valid until the program ends.
    static const QList<Product> products = [] {
        static const char* const words[] = { "Basmati Rice", "Red Lentils", "Sunflower Oil", "Green Tea",
            "Soap Bar", "Toothpaste", "Milk Powder", "Sugar", "Salt", "Flour", "চা পাতা", "شاي" };
        // The fixed seed makes each run draw the same catalogue. Adding, removing or moving a draw
        // below changes the values that come after it, and with them what the timings are measured
        // on.
        std::mt19937 rng(21);
        Json list = Json::array();
        for (int i = 1; i <= kProducts; ++i) {
            // Whole cents from 1.00 to 2500.99.
            const double purchase = double(100 + rng() % 250000) / 100.0;
            Json stocks = Json::array();
            const int batches = 1 + int(rng() % 3);
            // At most three batches, so the ids stay unique: product 7 has 70 to 72 and product 8
            // starts at 80.
            for (int b = 0; b < batches; ++b)
                stocks.push_back(Json { { "id", i * 10 + b },
                    { "batch_no", "B" + std::to_string(i * 10 + b) }, { "productStock", int(rng() % 200) },
                    { "productPurchasePrice", purchase }, { "productSalePrice", purchase * 1.2 },
                    { "expire_date", rng() % 2 ? Json("2026-06-30") : Json("2025-01-15") } });
            // Combo is tested first, so a product that fits both rules, such as 85 (5 times 17),
            // is a combo.
            const char* type = i % 17 == 0 ? "combo" : i % 5 == 0 ? "variant" : "single";
            // The index into words is taken modulo 12, the length of that array, so the two have
            // to change together. The stock sum is a draw of its own and need not equal the sum of
            // the batches.
            list.push_back(
                Json { { "id", i }, { "productName", std::string(words[i % 12]) + " " + std::to_string(i) },
                    { "productCode", "P" + std::to_string(100000 + i) }, { "product_type", type },
                    { "alert_qty", int(rng() % 20) }, { "stocks_sum_product_stock", int(rng() % 600) },
                    { "productPurchasePrice", purchase }, { "productSalePrice", purchase * 1.2 },
                    { "stocks", stocks } });
        }
        const Json body { { "message", "ok" }, { "total_stock_value", 123456789.5 }, { "data", list } };
        // Written out as text and decoded again, so the products get their fields from the
        // program's own decoder rather than from code here.
        return decodeAllProducts(QByteArray::fromStdString(body.dump()));
    }();
    return products;
}

ProductListResponse answer()
{
    ProductListResponse a;
    a.totalStockValue = 123456789.5;
    // A QList copy shares its data until one side is changed, so handing out the 20,000 products
    // again costs little.
    a.data = sampleProducts();
    return a;
}

BusinessInformationModel business()
{
    return BusinessInformationModel::fromJson(
        parseJson(R"({"data":{"companyName":"Kiosk","user":{"id":1}}})"));
}

// A container whose product lists and business record are already at hand.
struct Loaded {
    // Declared before the context, which points to it, and so destroyed after it.
    state::ProviderContainer container;
    AppContext context;

    Loaded()
    {
        // The overrides have to be in place before the first read below, so that the values come
        // from memory and not from the providers' own code.
        container.overrideWith(productProvider, [](state::Ref&) -> QCoro::Task<QList<Product>> {
            QList<Product> products = sampleProducts();
            co_return products;
        });
        container.overrideWith(productListProvider, [](state::Ref&) -> QCoro::Task<ProductListResponse> {
            ProductListResponse list = answer();
            co_return list;
        });
        container.overrideWith(
            businessInfoProvider, [](state::Ref&) -> QCoro::Task<BusinessInformationModel> {
                BusinessInformationModel record = business();
                co_return record;
            });
        container.read(productProvider);
        container.read(productListProvider);
        container.read(businessInfoProvider);
        // Handles events until all three providers hold a value. There is no time limit, so a
        // provider that never gets one would keep the program here.
        while (!container.read(productProvider).hasValue() || !container.read(productListProvider).hasValue()
            || !container.read(businessInfoProvider).hasValue())
            QCoreApplication::processEvents();
        // The context points into this object, so a Loaded has to stay where it was made for as
        // long as a screen uses it.
        context.container = &container;
    }
};

// Counts the paints of a widget.
class PaintWatch final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // The base class returns false, which lets the paint event go on to the widget: the filter
        // counts and holds nothing back.
        return QObject::eventFilter(watched, event);
    }
};

// Typing, deleting and new searches. Neighbouring texts differ, the last and the first included,
// so each setText is a real change and the field reports it. The codes run from P100001 to
// P120000: 9,999 of them begin with P10 and 99 with P1000.
const QStringList kKeystrokes { "b", "ba", "bas", "basm", "basma", "basmat", "basmati", "basmati ",
    "basmati 1", "basmati 12", "basmati 1", "basmati ", "p10", "p1000", "green" };

void BM_SearchIndexKeystroke(benchmark::State& state)
{
    // Built once before the loop, so only the search itself is timed.
    const ProductSearchIndex index(sampleProducts());
    int i = 0;
    for (auto _ : state) {
        // The texts are taken in turn and start over after the last, so the reported time is a
        // mean over wide and narrow searches.
        const std::vector<int> rows
            = index.search(ProductSearchIndex::listQuery(kKeystrokes.at(i++ % kKeystrokes.size())));
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["products"] = kProducts;
}
BENCHMARK(BM_SearchIndexKeystroke)->Unit(benchmark::kMillisecond);

void BM_StockListViewKeystroke(benchmark::State& state)
{
    const ProductSearchIndex index(sampleProducts());
    StockListQuery query;
    // Read once, so every pass judges expiry against the same moment.
    query.now = QDateTime::currentDateTime();
    int i = 0;
    for (auto _ : state) {
        query.searchText = kKeystrokes.at(i++ % kKeystrokes.size());
        const StockListView view = buildStockList(index, query, 1.0);
        benchmark::DoNotOptimize(view.stockValue);
    }
}
BENCHMARK(BM_StockListViewKeystroke)->Unit(benchmark::kMillisecond);

// A keystroke in the open stock list: the search, the stock value, the table's rows and count.
void BM_StockScreenKeystroke(benchmark::State& state)
{
    Loaded loaded;
    // Declared after loaded and so destroyed first, while the container that it works with still
    // exists.
    auto screen = std::make_unique<StockListScreen>(loaded.context, false);
    screen->resize(1280, 800);
    screen->show();
    // Handles what show() has queued, so that the first keystroke is not charged for it.
    QCoreApplication::processEvents();
    // Found by its object name: if the screen renames the field, this text has to follow.
    auto* field = screen->findChild<QLineEdit*>("stockSearchField");
    int i = 0;
    // The time covers what runs inside setText. No events are handled in the loop, so a repaint
    // that is only queued is not counted.
    for (auto _ : state)
        field->setText(kKeystrokes.at(i++ % kKeystrokes.size()));
    state.counters["products"] = kProducts;
}
BENCHMARK(BM_StockScreenKeystroke)->Unit(benchmark::kMillisecond);

// A keystroke in the open product list: the search and the grid's rows.
void BM_ProductGridKeystroke(benchmark::State& state)
{
    Loaded loaded;
    auto screen = std::make_unique<ProductListScreen>(loaded.context);
    screen->resize(1280, 800);
    screen->show();
    QCoreApplication::processEvents();
    auto* field = screen->findChild<QLineEdit*>("productSearchField");
    int i = 0;
    for (auto _ : state)
        field->setText(kKeystrokes.at(i++ % kKeystrokes.size()));
}
BENCHMARK(BM_ProductGridKeystroke)->Unit(benchmark::kMillisecond);

// From making a screen (lists already decoded) to the first paint of the part that shows them.
template <class Screen, class Make, class Part> void firstPaint(benchmark::State& state, Make make, Part part)
{
    Loaded loaded;
    for (auto _ : state) {
        std::unique_ptr<Screen> screen = make(loaded.context);
        PaintWatch watch;
        // The viewport is watched because a scroll area's contents are painted there and not on
        // the view itself. The filter goes in before show(), so the first paint cannot be missed.
        part(*screen)->viewport()->installEventFilter(&watch);
        screen->resize(1280, 800);
        screen->show();
        while (watch.paints == 0)
            QCoreApplication::processEvents();
        // Taking the screen down and handling its remaining events stays out of the time, and the
        // next pass starts without them.
        state.PauseTiming();
        screen.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_StockListFirstPaint(benchmark::State& state)
{
    firstPaint<StockListScreen>(
        state, [](AppContext& context) { return std::make_unique<StockListScreen>(context, false); },
        [](StockListScreen& screen) { return screen.table(); });
}
// Wall-clock time, because waiting for events until the paint is part of what the user sees, and
// CPU time would leave it out.
BENCHMARK(BM_StockListFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProductGridFirstPaint(benchmark::State& state)
{
    firstPaint<ProductListScreen>(
        state, [](AppContext& context) { return std::make_unique<ProductListScreen>(context); },
        [](ProductListScreen& screen) { return screen.grid(); });
}
BENCHMARK(BM_ProductGridFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void countRows(benchmark::State& state, int rows)
{
    state.counters["rows"] = rows;
    // The library multiplies the rows by the number of passes and divides by the time: 20,000 rows
    // at half a second per pass show as 40,000 rows per second.
    state.counters["rows_per_s"]
        = benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_StockReportPdf(benchmark::State& state)
{
    const QList<Product>& products = sampleProducts();
    // Loaded once, so reading the fonts is not part of any pass.
    const pdf::FontSet fonts = pdf::FontSet::load();
    int pages = 0;
    qsizetype bytes = 0;
    for (auto _ : state) {
        pdf::Document document = stockReportPdf(products, business(), answer(), false, fonts);
        const QByteArray pdf = document.save();
        pages = document.pageCount();
        bytes = pdf.size();
        benchmark::DoNotOptimize(bytes);
    }
    countRows(state, kProducts);
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_StockReportPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_StockReportXlsx(benchmark::State& state)
{
    const QList<Product>& products = sampleProducts();
    qsizetype bytes = 0;
    for (auto _ : state) {
        xlsx::Workbook workbook;
        writeStockReportWorkbook(workbook, products, business(), answer());
        const auto encoded = workbook.encode();
        // An encoding that gives no result shows as 0 bytes in the counters.
        bytes = encoded ? encoded->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    countRows(state, kProducts);
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_StockReportXlsx)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform when it is made. A value that
    // is already set is kept, so the screens can also be run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    S::load(QStringLiteral("en"));
    sampleProducts(); // decoded before any timing
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the options it knows, so anything left over, such as a mistyped
    // flag, ends the run with exit code 1 before a benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
