// The sale cart's totals on a long cart, and decoding a large sales list with each parser.
#include "core/json/json.h"
#include "core/json/json_view.h"
#include "core/records/sales_transaction_model.h"
#include "sales/logic/cart_notifier.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace orvella;
using namespace orvella::sales;

// Times two pieces of sales work. One cart is filled with lines whose price, quantity and discount
// follow from the line's index, and its totals are then recalculated over and over. A sales list
// is written as JSON text and turned into sales by salesListFromJson, once from a parsed Json tree
// and once from a JsonDocument, so the two timings differ by the parser and what it hands over.
// Carts and texts are made before the timed loops, and the same size gives the same input on every
// run.
void fillCart(CartNotifier& cart, int lines)
{
    for (int i = 0; i < lines; ++i) {
        SaleCartModel line;
        line.productId = i + 1;
        line.unitPrice = i % 3 ? JsonNumber::real(19.99 + i) : JsonNumber::integer(100 + i);
        line.quantity = JsonNumber::integer(1 + i % 4);
        line.lineDiscount = JsonNumber::integer(i % 5);
        line.availableStock = JsonNumber::integer(1000);
        if (i % 2) {
            tax::VatModel vat;
            vat.rate = JsonNumber::integer(i % 4 ? 15 : 5);
            line.vat = vat;
            line.vatType = i % 4 ? QStringLiteral("exclusive") : QStringLiteral("inclusive");
        }
        cart.cartItemList.append(line);
    }
}

void BM_CartTotals(benchmark::State& state)
{
    CartNotifier cart;
    // Filled once, outside the loop: each pass recalculates the same lines, and building them is
    // not in the time.
    fillCart(cart, int(state.range(0)));
    cart.roundingOption = QStringLiteral("nearest_0.05");
    cart.discountAmount = JsonNumber::integer(20);
    for (auto _ : state) {
        cart.calculatePrice(
            { .receivedAmount = QStringLiteral("5000"), .shippingCharge = QStringLiteral("15") });
        benchmark::DoNotOptimize(cart.totalPayableAmount);
    }
}
BENCHMARK(BM_CartTotals)->Arg(10)->Arg(200);

std::string salesList(int count)
{
    std::string body = R"({"message":"ok","data":[)";
    for (int i = 0; i < count; ++i) {
        if (i)
            body += ',';
        const std::string id = std::to_string(i + 1);
        body += R"({"id":)" + id + R"(,"invoiceNumber":"S-)" + id
            + R"(","saleDate":"2025-03-01 10:15:00","discountAmount":20,"discount_percent":"0.00",)"
              R"("shipping_charge":"15.00","dueAmount":0,"isPaid":true,"vat_amount":45.0,"paidAmount":320,)"
              R"("change_amount":180,"totalAmount":320,"rounding_amount":"0.00","actual_total_amount":320,)"
              R"("rounding_option":"none","discount_type":"flat",)"
              R"("party":{"id":12,"name":"Rahim","phone":"01710000000","type":"Retailer"},)"
              R"("user":{"id":3,"name":"Ada","role":"staff"},"meta":{"note":"deliver"},"details":[)";
        for (int d = 0; d < 3; ++d) {
            if (d)
                body += ',';
            // Three details per sale keep the detail ids unique over the whole list: sale 0 has 0
            // to 2, sale 1 has 3 to 5.
            body += R"({"id":)" + std::to_string(i * 3 + d)
                + R"(,"product_id":5,"price":100,"discount":10,"quantities":2,"vat_rate":"15",)"
                  R"("vat_type":"exclusive","vat":{"id":5,"name":"VAT 15%","rate":15},)"
                  R"("stock":{"id":77,"batch_no":"B-7","productStock":8},)"
                  R"("product":{"id":5,"productName":"Kettle","productCode":"K-1","product_type":"single"}})";
        }
        body += R"(],"transactions":[{"id":70,"transaction_type":"cash_payment","amount":"320"}]})";
    }
    body += "]}";
    return body;
}

void BM_DecodeSalesTree(benchmark::State& state)
{
    const std::string body = salesList(int(state.range(0)));
    for (auto _ : state) {
        const Json tree = parseJson(body);
        benchmark::DoNotOptimize(salesListFromJson(JsonView(tree)));
    }
    // Bytes over all passes, which the library divides by the time to show a throughput that can
    // be compared between the two parsers.
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(body.size()));
}
BENCHMARK(BM_DecodeSalesTree)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_DecodeSalesFast(benchmark::State& state)
{
    const std::string body = salesList(int(state.range(0)));
    for (auto _ : state) {
        // A named local, so the document lives until the decoding that reads from its root is
        // done.
        const JsonDocument document = JsonDocument::parse(body);
        benchmark::DoNotOptimize(salesListFromJson(document.root()));
    }
    state.SetBytesProcessed(qint64(state.iterations()) * qint64(body.size()));
}
BENCHMARK(BM_DecodeSalesFast)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
