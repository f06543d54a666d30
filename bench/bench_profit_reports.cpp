// The product-wise profit and loss figures and the combo filter over 20,000 products with five
// batches each: the totals of the listed products (with and without a search, as each
// keystroke computes them) and the combo products matching each keystroke of a search.
#include "core/json/json_number.h"
#include "products/logic/product.h"
#include "products/logic/stock.h"
#include "reports/logic/combo_report.h"
#include "reports/logic/product_wise_profit.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <random>

using namespace orvella;
using namespace orvella::reports;

namespace {

constexpr int kProducts = 20000;
constexpr int kBatches = 5;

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
            product.productType = i % 5 == 0 ? QStringLiteral("combo") : QStringLiteral("single");
            product.productSalePrice = JsonNumber::integer(12 + i % 9);
            // Profits, losses, zeros and a few products without the figure.
            if (i % 11 != 0)
                product.totalProfitLoss = JsonNumber::real(double(int(random() % 20000) - 8000) / 10.0);
            QList<products::Stock> stocks;
            for (int b = 0; b < kBatches; ++b) {
                products::Stock stock;
                stock.batchNo = QStringLiteral("B%1-%2").arg(i).arg(b);
                stock.productStock = JsonNumber::integer(qint64(random() % 50));
                stocks.append(stock);
            }
            product.stocks = stocks;
            out.append(product);
        }
        return out;
    }();
    return list;
}

// The searches of one typed word, one keystroke each.
const QStringList& keystrokes()
{
    static const QStringList list{QString(),        QStringLiteral("p"),       QStringLiteral("pr"),
                                  QStringLiteral("pro"), QStringLiteral("product "), QStringLiteral("product 1"),
                                  QStringLiteral("product 19"), QStringLiteral("product 199")};
    return list;
}

void BM_ProductWiseTotals(benchmark::State& state)
{
    const auto& products = sampleProducts();
    const QString search = state.range(0) == 0 ? QString() : QStringLiteral("product 1");
    for (auto _ : state) {
        const std::vector<qsizetype> shown = filterProductWise(products, search);
        benchmark::DoNotOptimize(productWiseTotals(products, shown));
    }
}
BENCHMARK(BM_ProductWiseTotals)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ComboFilterPerKeystroke(benchmark::State& state)
{
    const auto& products = sampleProducts();
    const QString search = keystrokes().at(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(filterCombos(products, search));
    state.SetLabel(search.isEmpty() ? "(empty)" : search.toStdString());
}
BENCHMARK(BM_ComboFilterPerKeystroke)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
