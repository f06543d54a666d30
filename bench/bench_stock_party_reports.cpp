// The client-side product and party reports over 20,000 products with five batches each: the
// expiry filtering with the stock value, the top-five rankings (products and parties) and the
// expiry PDF of 100,000 batch rows.
#include "core/documents/pdf/font_set.h"
#include "core/json/json_number.h"
#include "core/report/report_document.h"
#include "parties/models/party.h"
#include "products/models/product.h"
#include "products/models/stock.h"
#include "reports/logic/expiry_report.h"
#include "reports/logic/party_rankings.h"
#include "reports/logic/product_rankings.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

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

void BM_ExpiryFilterAndStockValue(benchmark::State& state)
{
    const auto& products = sampleProducts();
    ExpiryFilter filter;
    filter.status = ExpiryStatus(state.range(0));
    for (auto _ : state) {
        const std::vector<ExpiryRow> rows = filterExpiry(products, filter, kNow);
        benchmark::DoNotOptimize(expiryStockValue(products, rows));
    }
}
BENCHMARK(BM_ExpiryFilterAndStockValue)->Arg(int(ExpiryStatus::All))->Arg(int(ExpiryStatus::SevenDays))
    ->Unit(benchmark::kMillisecond);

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
        const QByteArray bytes = document.save();
        pages = document.pageCount();
        benchmark::DoNotOptimize(bytes.size());
    }
    state.counters["rows"] = double(rows.size());
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ExpiryPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
