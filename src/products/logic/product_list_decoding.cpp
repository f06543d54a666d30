#include "products/logic/product_list_decoding.h"

#include "core/json/json.h"
#include "core/json/json_list_reader.h"
#include "core/json/list_answer.h"
#include "core/json/strict.h"
#include "products/logic/products_log.h"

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
    return decodeAllProducts(answer.document.root());
}

QList<Product> decodeAllProducts(JsonView root)
{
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

std::shared_ptr<const ProductAnswer> decodeProductAnswer(QByteArray body, QByteArray digest)
{
    auto answer = std::make_shared<ProductAnswer>();
    answer->statusCode = 200;
    answer->digest = std::move(digest);
    std::optional<JsonDocument> document;
    try {
        // A product whose text or number does not parse is dropped like one that does not read.
        ListAnswer parsed = parseListAnswer(body);
        if (parsed.unparsed > 0)
            qCWarning(lcProducts) << "Products left out of the list, unreadable:" << parsed.unparsed;
        document.emplace(std::move(parsed.document));
        body = QByteArray(); // the parsed values hold their own copies
    } catch (...) {
        // Neither reading gets further than the parse.
        answer->productsFailure = std::current_exception();
        answer->stockListFailure = answer->productsFailure;
        return answer;
    }
    const JsonView root = document->root();
    try {
        answer->products = decodeAllProducts(root);
    } catch (...) {
        answer->productsFailure = std::current_exception();
    }
    try {
        // The strict reading keeps every element or fails: where the lenient one kept every
        // element of the same list, the records are the same and are not read again.
        const JsonView data = root.isObject() ? root["data"] : JsonView();
        if (!answer->productsFailure && data.isArray() && qsizetype(data.size()) == answer->products.size()) {
            // Its own members are read as it reads them, from the answer without its products.
            Json header = Json::object();
            root.forEachMember([&header](std::string_view key, JsonView value) {
                header[std::string(key)] = key == "data" ? Json::array() : value.toJson();
            });
            ProductListResponse stockList = ProductListResponse::fromJson(JsonView(header));
            stockList.data = answer->products;
            answer->stockList = std::move(stockList);
        } else {
            answer->stockList = ProductListResponse::fromJson(root);
        }
    } catch (...) {
        answer->stockListFailure = std::current_exception();
    }
    return answer;
}

} // namespace orvella::products
