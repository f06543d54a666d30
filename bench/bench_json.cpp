// Decoding a large product list into plain records, and writing it back.
#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/lenient.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using orvella::Json;
namespace lenient = orvella::lenient;

// Times four steps over one generated text of 20,000 products: parsing alone, parsing plus
// building records, building records from a body parsed beforehand, and turning records back into
// text. productListText() makes the text once and the benchmarks share it. decodeProducts() walks
// the "data" array and hands each object to Product::fromJson, which in turn uses Stock::fromJson
// and readRef; the toJson methods and writeRef go the other way under the same keys. The fields
// are read through the lenient helpers because the generated values change their JSON type from
// product to product.
struct Stock {
    qint64 id = 0;
    QString batchNo;
    double productStock = 0;
    double salePrice = 0;

    static Stock fromJson(const Json& json)
    {
        Stock s;
        s.id = lenient::integer(json, "id");
        s.batchNo = lenient::text(json, "batch_no");
        s.productStock = lenient::number(json, "productStock");
        s.salePrice = lenient::number(json, "productSalePrice");
        return s;
    }

    // Numbers go out as JSON numbers even where the input had them as text, so the output does not
    // match the input byte for byte.
    Json toJson() const
    {
        return Json{{"id", id},
                    {"batch_no", orvella::fromQString(batchNo)},
                    {"productStock", productStock},
                    {"productSalePrice", salePrice}};
    }
};

// Category and brand have the same shape but keep the name under different keys, so the readers
// and writers take that key as an argument.
struct NamedRef {
    qint64 id = 0;
    QString name;
};

// The pointer from lenient::object points into the product's JSON, so the id and name are taken
// out here and the JSON need not outlive the record. A null pointer gives nullopt, which keeps a
// missing reference apart from one with id 0.
std::optional<NamedRef> readRef(const Json& product, std::string_view key, std::string_view nameKey)
{
    const Json* ref = lenient::object(product, key);
    if (!ref)
        return std::nullopt;
    return NamedRef{lenient::integer(*ref, "id"), lenient::text(*ref, nameKey)};
}

// A missing reference becomes a JSON null, so the key itself stays in the written object.
Json writeRef(const std::optional<NamedRef>& ref, const char* nameKey)
{
    if (!ref)
        return nullptr;
    return Json{{"id", ref->id}, {nameKey, orvella::fromQString(ref->name)}};
}

struct Product {
    qint64 id = 0;
    QString productName;
    QString productCode;
    double productPurchasePrice = 0;
    double productSalePrice = 0;
    double productStock = 0;
    // Optional, so that a product without VAT is not mixed up with one whose id is 0; toJson
    // writes the empty case as null.
    std::optional<qint64> vatId;
    std::optional<NamedRef> category;
    std::optional<NamedRef> brand;
    std::vector<Stock> stocks;

    static Product fromJson(const Json& json)
    {
        Product p;
        p.id = lenient::integer(json, "id");
        p.productName = lenient::text(json, "productName");
        p.productCode = lenient::text(json, "productCode");
        p.productPurchasePrice = lenient::number(json, "productPurchasePrice");
        p.productSalePrice = lenient::number(json, "productSalePrice");
        p.productStock = lenient::number(json, "productStock");
        p.vatId = lenient::optInteger(json, "vat_id");
        p.category = readRef(json, "category", "categoryName");
        p.brand = readRef(json, "brand", "brandName");
        if (const Json* stocks = lenient::array(json, "stocks")) {
            // The array size is an upper limit, as elements that are not objects are skipped
            // below. Reserving it avoids moving the records while the vector grows.
            p.stocks.reserve(stocks->size());
            for (const Json& s : *stocks) {
                if (s.is_object())
                    p.stocks.push_back(Stock::fromJson(s));
            }
        }
        return p;
    }

    Json toJson() const
    {
        Json stockList = Json::array();
        for (const Stock& s : stocks)
            stockList.push_back(s.toJson());
        // Both branches of the vat_id choice must be Json for the expression to compile, and a
        // default Json is null. stockList is moved because it is not used again.
        return Json{{"id", id},
                    {"productName", orvella::fromQString(productName)},
                    {"productCode", orvella::fromQString(productCode)},
                    {"productPurchasePrice", productPurchasePrice},
                    {"productSalePrice", productSalePrice},
                    {"productStock", productStock},
                    {"vat_id", vatId ? Json(*vatId) : Json()},
                    {"category", writeRef(category, "categoryName")},
                    {"brand", writeRef(brand, "brandName")},
                    {"stocks", std::move(stockList)}};
    }
};

// Gives an empty vector when lenient::array finds no "data" array. Elements that are not objects
// are dropped, so the result can be shorter than the array; in the generated list they are all
// objects.
std::vector<Product> decodeProducts(const Json& body)
{
    std::vector<Product> products;
    if (const Json* data = lenient::array(body, "data")) {
        products.reserve(data->size());
        for (const Json& item : *data) {
            if (item.is_object())
                products.push_back(Product::fromJson(item));
        }
    }
    return products;
}

// A list as the server sends it: prices as numbers or numeric texts, integers and reals mixed,
// nulls, nested objects and a stock batch array per product.
const std::string& productListText()
{
    static const std::string text = [] {
        constexpr int kProducts = 20000;
        // The fixed seed gives the same sequence of draws on each run. Adding, removing or
        // reordering a draw below changes the values that come after it, and so the text size and
        // the timings.
        std::mt19937 rng(20240611);
        std::uniform_int_distribution<int> price(100, 250000);
        std::uniform_int_distribution<int> small(0, 99);
        const char* const names[] = {"Basmati Rice", "Red Lentils", "Sunflower Oil", "Green Tea", "Soap Bar",
                                     "Toothpaste", "Milk Powder", "Sugar", "Salt", "Flour"};
        Json list = Json::array();
        for (int i = 1; i <= kProducts; ++i) {
            // A draw of 1234 gives a purchase price of 12.34; the rounded sale price is then
            // round(1480.8) / 100 = 14.81.
            const double purchase = price(rng) / 100.0;
            // Mostly two decimals; every tenth price carries the binary noise of a computed value.
            const double sale = i % 10 ? std::round(purchase * 120.0) / 100.0 : purchase * 1.2;
            Json stocks = Json::array();
            // Ten of the hundred possible draws are below 10, so about one product in ten gets a
            // second batch.
            const int batches = small(rng) < 10 ? 2 : 1;
            for (int b = 0; b < batches; ++b) {
                // Batch ids stay unique because products are 10 apart and b is at most 1: product
                // 7 has 70 and perhaps 71.
                stocks.push_back(Json{{"id", i * 10 + b},
                                      {"batch_no", small(rng) < 50 ? Json(std::string("B").append(std::to_string(i))) : Json()},
                                      {"productStock", small(rng) % 2 ? Json(small(rng)) : Json(std::to_string(small(rng)) + ".5")},
                                      {"productSalePrice", b % 2 ? Json(orvella::realText(sale)) : Json(sale)}});
            }
            // One draw steers several fields. With n = 12 both prices are texts, the stock is
            // 12.25, vat_id and brand are null, and the category is id 1, "Grocery 0".
            const int n = small(rng);
            list.push_back(Json{
                {"id", i},
                {"productName", std::string(names[i % 10]).append(" ").append(std::to_string(i))},
                {"productCode", std::to_string(100000 + i)},
                {"productPurchasePrice", n % 3 ? Json(purchase) : Json(orvella::realText(purchase))},
                {"productSalePrice", n % 4 ? Json(sale) : Json(orvella::realText(sale))},
                {"productStock", n % 2 ? Json(n) : Json(double(n) + 0.25)},
                {"vat_id", n % 3 ? Json(1 + n % 4) : Json()},
                {"category", Json{{"id", 1 + n % 12}, {"categoryName", std::string("Grocery ").append(std::to_string(n % 12))}}},
                {"brand", n % 4 ? Json{{"id", 1 + n % 20}, {"brandName", std::string("Brand ").append(std::to_string(n % 20))}} : Json()},
                {"stocks", std::move(stocks)},
            });
        }
        return orvella::toJsonText(Json{{"message", "Data fetched successfully."}, {"data", std::move(list)}});
    }();
    return text;
}

void BM_ParseProductList(benchmark::State& state)
{
    // Fetched before the loop, so building the text is not timed. The parsed body is destroyed at
    // the end of each pass, so freeing it is.
    const std::string& text = productListText();
    for (auto _ : state) {
        Json body = orvella::parseJson(std::string_view(text));
        benchmark::DoNotOptimize(body);
    }
    // Widened to 64 bits before multiplying, as many passes over a text of several megabytes can
    // exceed 32 bits.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_DecodeProductList(benchmark::State& state)
{
    const std::string& text = productListText();
    std::size_t count = 0;
    for (auto _ : state) {
        // The parsed body is a temporary that lives until the end of this statement, long enough
        // for decodeProducts to read it through pointers.
        const std::vector<Product> products = decodeProducts(orvella::parseJson(std::string_view(text)));
        count = products.size();
        benchmark::DoNotOptimize(products.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["products"] = double(count);
    state.counters["MB"] = double(text.size()) / 1e6;
}

void BM_RecordsFromParsedJson(benchmark::State& state)
{
    // Parsed once outside the loop, so the gap between this time and BM_DecodeProductList is
    // roughly the cost of parsing.
    const Json body = orvella::parseJson(std::string_view(productListText()));
    for (auto _ : state) {
        const std::vector<Product> products = decodeProducts(body);
        benchmark::DoNotOptimize(products.data());
    }
}

void BM_SerialiseProductList(benchmark::State& state)
{
    const std::vector<Product> products = decodeProducts(orvella::parseJson(std::string_view(productListText())));
    std::size_t bytes = 0;
    for (auto _ : state) {
        Json list = Json::array();
        for (const Product& p : products)
            list.push_back(p.toJson());
        // Only the bare array is written, without the "message" and "data" wrapper of the input,
        // so throughput is counted from the output's own size.
        const std::string text = orvella::toJsonText(list);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

} // namespace

BENCHMARK(BM_ParseProductList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeProductList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordsFromParsedJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SerialiseProductList)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
