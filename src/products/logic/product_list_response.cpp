/*
 * Reads the stock list answer strictly: the total is checked first, then the products, and the
 * first violation throws, so no partly filled answer is returned.
 */
#include "products/logic/product_list_response.h"

#include "core/json/json_list_reader.h"
#include "core/json/strict.h"

namespace orvella::products {

namespace {
constexpr char kRecord[] = "ProductListResponse";
} // namespace

ProductListResponse ProductListResponse::fromJson(JsonView json)
{
    strict::requireObject(json, kRecord);
    ProductListResponse answer;
    const auto total = strict::number(json, "total_stock_value", kRecord);
    if (!total)
        strict::throwWrongKind("total_stock_value", "a number", JsonView(), kRecord);
    answer.totalStockValue = *total;

    const JsonView data = strict::array(json, "data", kRecord);
    // An empty list passes and gives no products; only a missing list is refused.
    if (data.isAbsent())
        strict::throwWrongKind("data", "an array", JsonView(), kRecord);
    // Throws where the lenient reading would return nullopt, so a bare 5 among the products fails
    // the answer.
    answer.data = readListElements<Product>(data, [](JsonView element) -> std::optional<Product> {
        strict::requireObject(element, "Product");
        return Product::fromJson(element);
    });
    return answer;
}

} // namespace orvella::products
