// Decoding the whole product list as the point of sale loads it (on open and every 12 seconds):
// 20,000 products with two stock batches each, decoded by fetchAllProducts' decoder, next to the
// bare parse of the same bytes by ordered_json and by the fast parser.
#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "products/logic/product.h"
#include "products/logic/product_list_decoding.h"
#include "product_list_sample.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using orvella::Json;
using bench_sample::productListBody;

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
