// The client-side product and party reports over 20,000 products with five batches each: the
// expiry list made ready for filtering, its filtering with the stock value (by status, and by a
// search as a keystroke runs it), the expiry screen from its construction to the first paint of
// its table, a keystroke in its search with the repaint, the top-five rankings (products and
// parties) and the expiry PDF of 100,000 batch rows.
#include "core/documents/pdf/font_set.h"
#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/report/report_document.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "core/l10n/s.h"
#include "core/records/party.h"
#include "products/logic/product.h"
#include "products/logic/product_providers.h"
#include "products/logic/stock.h"
#include "reports/logic/expiry_report.h"
#include "reports/logic/party_rankings.h"
#include "reports/logic/product_rankings.h"
#include "reports/ui/expiry_report_screen.h"
#include "pdf_writer_arg.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include <memory>
#include <random>

using namespace orvella;
using namespace orvella::reports;

namespace {

constexpr int kProducts = 20000;
constexpr int kBatches = 5;
const QDateTime kNow(QDate(2025, 6, 15), QTime(9, 0));

const QList<products::Product>& sampleProducts()
{
    static const QList<products::Product> list = [] {
        std::mt19937 random(42);
        QList<products::Product> out;
        out.reserve(kProducts);
        for (int i = 0; i < kProducts; ++i) {
            products::Product product;
            product.id = i;
            product.productName = QStringLiteral("Product %1").arg(i);
            product.productCode = QStringLiteral("C%1").arg(i);
            product.productPurchasePrice = JsonNumber::integer(10 + i % 7);
            product.saleDetailsSumQuantities = JsonNumber::integer(qint64(random() % 500));
            product.totalSaleAmount = JsonNumber::real(double(random() % 100000) / 10.0);
            QList<products::Stock> stocks;
            for (int b = 0; b < kBatches; ++b) {
                products::Stock stock;
                stock.batchNo = QStringLiteral("B%1-%2").arg(i).arg(b);
                stock.productStock = JsonNumber::integer(qint64(random() % 50));
                if (b % 2 == 0)
                    stock.productPurchasePrice = JsonNumber::real(7.5);
                stock.productSalePrice = JsonNumber::integer(12);
                stock.expireDate = kNow.date().addDays(int(random() % 120) - 30).toString(QStringLiteral("yyyy-MM-dd"));
                stocks.append(stock);
            }
            product.stocks = stocks;
            out.append(product);
        }
        return out;
    }();
    return list;
}

const QList<parties::Party>& sampleParties()
{
    static const QList<parties::Party> list = [] {
        std::mt19937 random(7);
        QList<parties::Party> out;
        static const char* kTypes[] = {"Retailer", "Dealer", "Wholesaler", "Supplier"};
        for (int i = 0; i < kProducts; ++i) {
            parties::Party party;
            party.name = QStringLiteral("Party %1").arg(i);
            party.type = QString::fromLatin1(kTypes[i % 4]);
            party.salesCount = JsonNumber::integer(qint64(random() % 90));
            party.totalSaleAmount = JsonNumber::integer(qint64(random() % 90000));
            party.purchasesCount = JsonNumber::integer(qint64(random() % 90));
            party.totalPurchaseAmount = JsonNumber::integer(qint64(random() % 90000));
            out.append(party);
        }
        return out;
    }();
    return list;
}

// The list made ready for filtering, as the expiry screen does once when the list arrives.
void BM_ExpiryIndex(benchmark::State& state)
{
    const auto& products = sampleProducts();
    for (auto _ : state) {
        const ExpiryIndex index(products);
        benchmark::DoNotOptimize(index.products().size());
    }
    state.counters["batches"] = kProducts * kBatches;
}
BENCHMARK(BM_ExpiryIndex)->Unit(benchmark::kMillisecond);

// A build's filter by status over the ready list, with the stock value.
void BM_ExpiryFilterAndStockValue(benchmark::State& state)
{
    const auto& products = sampleProducts();
    const ExpiryIndex index(products);
    ExpiryFilter filter;
    filter.status = ExpiryStatus(state.range(0));
    for (auto _ : state) {
        const std::vector<ExpiryRow> rows = index.filter(filter, kNow);
        benchmark::DoNotOptimize(expiryStockValue(products, rows));
    }
}
BENCHMARK(BM_ExpiryFilterAndStockValue)->Arg(int(ExpiryStatus::All))->Arg(int(ExpiryStatus::SevenDays))
    ->Unit(benchmark::kMillisecond);

// What the user types into the expiry search, one text per keystroke: the first letters keep
// every batch, the later ones narrow to a few; then back out again.
const QStringList kKeystrokes{
    QStringLiteral("p"),           QStringLiteral("pr"),         QStringLiteral("product"),    QStringLiteral("product 1"),
    QStringLiteral("product 12"),  QStringLiteral("product 123"), QStringLiteral("product 1234"),
    QStringLiteral("product 123"), QStringLiteral("product 12"),  QStringLiteral("product 1"),  QStringLiteral("b7"),
    QStringLiteral("b77-"),        QStringLiteral("c1999"),       QStringLiteral("")};

// The filter alone, as a keystroke runs it over the ready list: status "All" and the search
// text, with the stock value.
void BM_ExpiryFilterSearch(benchmark::State& state)
{
    const auto& products = sampleProducts();
    const ExpiryIndex index(products);
    ExpiryFilter filter;
    int i = 0;
    for (auto _ : state) {
        filter.search = kKeystrokes.at(i++ % kKeystrokes.size());
        const std::vector<ExpiryRow> rows = index.filter(filter, kNow);
        benchmark::DoNotOptimize(expiryStockValue(products, rows));
    }
    state.counters["batches"] = kProducts * kBatches;
}
BENCHMARK(BM_ExpiryFilterSearch)->Unit(benchmark::kMillisecond);

// A container whose product list and business record are already at hand.
struct Loaded
{
    state::ProviderContainer container;
    AppContext context;

    Loaded()
    {
        container.overrideWith(products::productProvider, [](state::Ref&) -> QCoro::Task<QList<products::Product>> {
            QList<products::Product> list = sampleProducts();
            co_return list;
        });
        container.overrideWith(businessInfoProvider, [](state::Ref&) -> QCoro::Task<BusinessInformationModel> {
            BusinessInformationModel record
                = BusinessInformationModel::fromJson(parseJson(R"({"data":{"companyName":"Kiosk","user":{"id":1}}})"));
            co_return record;
        });
        container.read(products::productProvider);
        container.read(businessInfoProvider);
        while (!container.read(products::productProvider).hasValue()
               || !container.read(businessInfoProvider).hasValue())
            QCoreApplication::processEvents();
        context.container = &container;
    }
};

// Counts the paints of a widget.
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

// Runs the event loop until the watched widget has painted more than seen times (at most 60 s).
void waitForPaint(const PaintWatch& watch, int seen)
{
    QElapsedTimer timer;
    timer.start();
    while (watch.paints <= seen && timer.elapsed() < 60000)
        QCoreApplication::processEvents();
}

QAbstractItemView* expiryTable(QWidget& screen)
{
    return screen.findChild<QAbstractItemView*>(QStringLiteral("expiryTable"));
}

// From making the screen (the product list already decoded) to the first paint of its rows.
void BM_ExpiryScreenFirstPaint(benchmark::State& state)
{
    Loaded loaded;
    for (auto _ : state) {
        auto screen = std::make_unique<ExpiryReportScreen>(loaded.context, ReportHooks{});
        PaintWatch watch;
        expiryTable(*screen)->viewport()->installEventFilter(&watch);
        screen->resize(1440, 900);
        screen->show();
        waitForPaint(watch, 0);
        state.PauseTiming();
        screen.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["batches"] = kProducts * kBatches;
}
BENCHMARK(BM_ExpiryScreenFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keystrokes that keep every one of the 100,000 batches listed.
const QStringList kWideKeystrokes{QStringLiteral("p"), QStringLiteral("pr")};

// A keystroke in the open screen's search, until the table has painted its new rows: the typing
// above (0), or one that keeps every row (1).
void BM_ExpiryScreenKeystroke(benchmark::State& state)
{
    const QStringList& texts = state.range(0) == 0 ? kKeystrokes : kWideKeystrokes;
    Loaded loaded;
    auto screen = std::make_unique<ExpiryReportScreen>(loaded.context, ReportHooks{});
    screen->resize(1440, 900);
    screen->show();
    PaintWatch watch;
    expiryTable(*screen)->viewport()->installEventFilter(&watch);
    waitForPaint(watch, 0);
    auto* field = screen->findChild<QLineEdit*>(QStringLiteral("reportSearch"));
    int i = 0;
    for (auto _ : state) {
        const int seen = watch.paints;
        field->setText(texts.at(i++ % texts.size()));
        waitForPaint(watch, seen);
    }
    state.counters["batches"] = kProducts * kBatches;
}
BENCHMARK(BM_ExpiryScreenKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TopFiveProducts(benchmark::State& state)
{
    const auto& products = sampleProducts();
    for (auto _ : state)
        benchmark::DoNotOptimize(topFiveProducts(products));
}
BENCHMARK(BM_TopFiveProducts)->Unit(benchmark::kMillisecond);

void BM_TopFiveParties(benchmark::State& state)
{
    const auto& parties = sampleParties();
    for (auto _ : state) {
        benchmark::DoNotOptimize(getTopFiveCustomers(parties));
        benchmark::DoNotOptimize(getTopFiveSuppliers(parties));
    }
}
BENCHMARK(BM_TopFiveParties)->Unit(benchmark::kMillisecond);

void BM_ExpiryPdf(benchmark::State& state)
{
    const auto& products = sampleProducts();
    const std::vector<ExpiryRow> rows = filterExpiry(products, ExpiryFilter{}, kNow);
    const pdf::FontSet fonts = pdf::FontSet::load();
    const ReportBusiness business{QStringLiteral("Kiosk"), QStringLiteral("Made by Orvella")};
    int pages = 0;
    for (auto _ : state) {
        pdf::Document document = reportPdf(expiryPdfSpec(products, rows, earliestExpiry(products), kNow), business,
                                           fonts, kNow);
        const QByteArray bytes = document.save(orvella::bench::pdfWriterArg(state, 0));
        pages = document.pageCount();
        benchmark::DoNotOptimize(bytes.size());
    }
    state.counters["rows"] = double(rows.size());
    state.counters["pages"] = pages;
}
// Argument 1: the pages go through QPdfWriter instead of the documents' own writer.
BENCHMARK(BM_ExpiryPdf)->ArgName("qpdfwriter")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    S::load(QStringLiteral("en"));
    sampleProducts(); // built before any timing
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
