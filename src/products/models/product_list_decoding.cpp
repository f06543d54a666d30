#include "products/models/product_list_decoding.h"

#include "core/json/json_list_reader.h"
#include "core/json/list_answer.h"
#include "core/json/strict.h"
#include "products/models/products_log.h"

namespace orvella::products {

namespace {

std::optional<Product> readListedProduct(JsonView element)
{
    try {
        // A bare number or text in the list is no product: left out, not kept as an empty one.
        strict::requireObject(element, "Product");
        return Product::fromJson(element);
    } catch (const JsonError& error) {
        if (error.reason() == JsonError::Reason::TooDeep)
            throw;
        qCWarning(lcProducts).noquote() << "Error parsing single product:" << error.message();
        return std::nullopt;
    } catch (const std::exception& error) {
        qCWarning(lcProducts).noquote() << "Error parsing single product:" << QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

} // namespace

QList<Product> decodeAllProducts(const QByteArray& body)
{
    // A product whose text or number does not parse is dropped like one that does not read.
    const ListAnswer answer = parseListAnswer(body);
    if (answer.unparsed > 0)
        qCWarning(lcProducts) << "Products left out of the list, unreadable:" << answer.unparsed;
    const JsonView root = answer.document.root();
    JsonView list;
    if (root.isObject() && !root["data"].isNullish()) {
        list = root["data"];
        if (!list.isArray())
            strict::throwWrongKind("data", "an array", list, "product list");
    } else if (root.isArray()) {
        list = root;
    } else {
        return {};
    }
    return readListElements<Product>(list, readListedProduct);
}

ProductListResponse decodeProductListResponse(const QByteArray& body)
{
    const JsonDocument document = JsonDocument::parse(body);
    return ProductListResponse::fromJson(document.root());
}

} // namespace orvella::products
