// Decoding the whole product list as the point of sale loads it (on open and every 12 seconds):
// 20,000 products with two stock batches each, decoded by fetchAllProducts' decoder, next to the
// bare parse of the same bytes by ordered_json and by the fast parser.
#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "products/models/product.h"
#include "products/models/product_list_decoding.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using orvella::Json;

constexpr int kProducts = 20000;

// A number as the server sends it: mostly JSON numbers, some numeric texts, integers and reals
// mixed.
Json price(std::mt19937& rng, double value)
{
    switch (rng() % 4) {
    case 0:
        return orvella::realText(value);
    case 1:
        return qint64(value);
    default:
        return value;
    }
}

Json stockBatch(std::mt19937& rng, int product, int batch, double purchase)
{
    const int id = product * 10 + batch;
    Json stock = {
        { "id", id },
        { "business_id", 1 },
        { "branch_id", rng() % 5 ? Json(1) : Json() },
        { "warehouse_id", 1 + int(rng() % 3) },
        { "product_id", product },
        { "batch_no", rng() % 3 ? Json(std::string("B").append(std::to_string(id))) : Json() },
        { "productStock", rng() % 2 ? Json(int(rng() % 500)) : Json(std::to_string(rng() % 500) + ".5") },
        { "productPurchasePrice", price(rng, purchase) },
        { "profit_percent", price(rng, 20.0) },
        { "productSalePrice", price(rng, purchase * 1.2) },
        { "productWholeSalePrice", price(rng, purchase * 1.1) },
        { "productDealerPrice", price(rng, purchase * 1.15) },
        { "serial_numbers", Json() },
        { "variation_data", Json() },
        { "variant_name", Json() },
        { "mfg_date", "2025-01-15" },
        { "expire_date", rng() % 2 ? Json("2026-06-30") : Json() },
        { "created_at", "2025-01-15T09:30:00.000000Z" },
        { "updated_at", "2025-03-02T14:05:11.000000Z" },
        { "deleted_at", Json() },
    };
    if (rng() % 4 == 0)
        stock["warehouse"] = Json { { "id", 1 }, { "name", "Main store" }, { "phone", "0123456789" } };
    return stock;
}

Json product(std::mt19937& rng, int i)
{
    static const char* const names[] = { "Basmati Rice", "Red Lentils", "Sunflower Oil", "Green Tea", "Soap Bar",
        "Toothpaste", "Milk Powder", "Sugar", "Salt", "Flour" };
    const double purchase = double(100 + rng() % 250000) / 100.0;
    const int n = int(rng() % 100);
    Json stocks = Json::array({ stockBatch(rng, i, 0, purchase), stockBatch(rng, i, 1, purchase) });
    return Json {
        { "id", i },
        { "productName", std::string(names[i % 10]) + std::string(" ").append(std::to_string(i)) },
        { "business_id", 1 },
        { "rack_id", n % 3 ? Json(1 + n % 8) : Json() },
        { "shelf_id", n % 3 ? Json(1 + n % 16) : Json() },
        { "unit_id", 1 + n % 5 },
        { "brand_id", n % 4 ? Json(1 + n % 20) : Json() },
        { "category_id", std::to_string(1 + n % 12) },
        { "warehouse_id", Json() },
        { "productCode", std::to_string(100000 + i) },
        { "warranty_guarantee_info",
            n % 5 ? Json() : Json { { "warranty_duration", "6" }, { "warranty_unit", "Months" } } },
        { "variation_ids", Json() },
        { "productPicture", n % 2 ? Json(std::string("uploads/products/").append(std::to_string(i)) + ".png") : Json() },
        { "product_type", "single" },
        { "productDealerPrice", price(rng, purchase * 1.15) },
        { "total_profit_loss", price(rng, purchase * 3) },
        { "productPurchasePrice", price(rng, purchase) },
        { "total_sale_amount", price(rng, purchase * 40) },
        { "productSalePrice", price(rng, purchase * 1.2) },
        { "sale_details_sum_quantities", std::to_string(n) },
        { "purchase_details_sum_quantities", n * 2 },
        { "productWholeSalePrice", price(rng, purchase * 1.1) },
        { "alert_qty", 5 },
        { "profit_percent", price(rng, 20.0) },
        { "vat_amount", price(rng, purchase * 0.05) },
        { "vat_type", n % 2 ? "exclusive" : "inclusive" },
        { "productManufacturer", n % 3 ? Json("0902.10") : Json() },
        { "vat_id", n % 3 ? Json(1 + n % 4) : Json() },
        { "model_id", Json() },
        { "productStock", Json() },
        { "expire_date", Json() },
        { "size", Json() },
        { "type", Json() },
        { "color", Json() },
        { "weight", Json() },
        { "capacity", Json() },
        { "meta", Json() },
        { "stocks_sum_product_stock", n % 2 ? Json(std::to_string(n * 3) + ".5") : Json(n * 3) },
        { "created_at", "2025-01-15T09:30:00.000000Z" },
        { "updated_at", "2025-03-02T14:05:11.000000Z" },
        { "unit", Json { { "id", 1 + n % 5 }, { "unitName", "Pcs" } } },
        { "vat", n % 3 ? Json { { "id", 1 + n % 4 }, { "name", "Vat 5%" }, { "rate", 5 } } : Json() },
        { "brand", n % 4 ? Json { { "id", 1 + n % 20 }, { "brandName", std::string("Brand ").append(std::to_string(n % 20)) } } : Json() },
        { "category", Json { { "id", 1 + n % 12 }, { "categoryName", std::string("Grocery ").append(std::to_string(n % 12)) } } },
        { "product_model", Json() },
        { "rack", n % 3 ? Json { { "id", 1 + n % 8 }, { "name", std::string("Rack ").append(std::to_string(n % 8)) } } : Json() },
        { "shelf", n % 3 ? Json { { "id", 1 + n % 16 }, { "name", std::string("Shelf ").append(std::to_string(n % 16)) } } : Json() },
        { "stocks", std::move(stocks) },
        { "combo_products", Json::array() },
    };
}

const QByteArray& productListBody()
{
    static const QByteArray body = [] {
        std::mt19937 rng(20250301);
        Json list = Json::array();
        for (int i = 1; i <= kProducts; ++i)
            list.push_back(product(rng, i));
        return orvella::toJsonBytes(Json { { "message", "Products fetched successfully" }, { "data", std::move(list) } });
    }();
    return body;
}

void setCounters(benchmark::State& state, std::size_t products)
{
    const QByteArray& body = productListBody();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(body.size()));
    state.counters["MB"] = double(body.size()) / 1e6;
    if (products)
        state.counters["products"] = double(products);
}

// Runs decode once per iteration, keeping what it gives: lists are released outside the timed
// part, four at a time (BM_ReleaseProductList times that).
template <class Decode> void timeDecodes(benchmark::State& state, Decode decode)
{
    using List = decltype(decode());
    std::vector<List> decoded;
    std::size_t count = 0;
    for (auto _ : state) {
        decoded.push_back(decode());
        count = std::size_t(decoded.back().size());
        if (decoded.size() == 4) {
            state.PauseTiming();
            decoded.clear();
            state.ResumeTiming();
        }
    }
    setCounters(state, count);
}

// The whole decode fetchAllProducts runs on a 200 answer: bytes to the product records.
void BM_FetchAllProductsDecode(benchmark::State& state)
{
    const QByteArray& body = productListBody();
    timeDecodes(state, [&body] { return orvella::products::decodeAllProducts(body); });
}

// Releasing a decoded list: what replacing the list with a refreshed one costs on top.
void BM_ReleaseProductList(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto products = std::make_unique<QList<orvella::products::Product>>(
            orvella::products::decodeAllProducts(productListBody()));
        state.ResumeTiming();
        products.reset();
    }
}

// The bare parse of the same bytes by the parser of bodies and small answers.
void BM_ParseOrderedJson(benchmark::State& state)
{
    const QByteArray& body = productListBody();
    for (auto _ : state) {
        Json tree = orvella::parseJson(body);
        benchmark::DoNotOptimize(tree);
    }
    setCounters(state, 0);
}

// The bare parse of the same bytes by the fast parser of big lists.
void BM_ParseFastParser(benchmark::State& state)
{
    const QByteArray& body = productListBody();
    for (auto _ : state) {
        orvella::JsonDocument document = orvella::JsonDocument::parse(body);
        benchmark::DoNotOptimize(document.root().size());
    }
    setCounters(state, 0);
}

std::vector<orvella::products::Product> readOnOneThread(orvella::JsonView data)
{
    std::vector<orvella::products::Product> products;
    products.reserve(data.size());
    data.forEachElement(
        [&products](orvella::JsonView element) { products.push_back(orvella::products::Product::fromJson(element)); });
    return products;
}

// The records alone, from an already parsed document, on one thread: the work the reading
// threads share between them.
void BM_RecordsOneThread(benchmark::State& state)
{
    const orvella::JsonDocument document = orvella::JsonDocument::parse(productListBody());
    const orvella::JsonView data = document.root()["data"];
    timeDecodes(state, [data] { return readOnOneThread(data); });
}

// The same records read from the ordered_json tree (the readers serve both).
void BM_RecordsFromTreeOneThread(benchmark::State& state)
{
    const Json tree = orvella::parseJson(productListBody());
    const orvella::JsonView data = orvella::JsonView(tree)["data"];
    timeDecodes(state, [data] { return readOnOneThread(data); });
}

} // namespace

BENCHMARK(BM_FetchAllProductsDecode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReleaseProductList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParseOrderedJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseFastParser)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsFromTreeOneThread)->Unit(benchmark::kMillisecond);


BENCHMARK_MAIN();
