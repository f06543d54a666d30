/*
 * Reads the server's product history answers into records and derives the list's totals from its
 * rows. The list reader hands each element of "data" to the item reader, which adds up quantities
 * and then picks prices and stock by one of two routes, combo or ordinary product. The details
 * reader does the same with invoice lines. Everything goes through the strict readers, so an error
 * thrown deep in one element leaves through the outermost fromJson and no partial record is
 * returned.
 */
#include "reports/logic/product_history_model.h"

#include "core/json/json_error.h"
#include "core/json/strict.h"
#include "reports/logic/report_json.h"

namespace orvella::reports {

namespace {

constexpr std::string_view kItem = "ProductHistoryItemModel";
constexpr std::string_view kList = "ProductHistoryListModel";
constexpr std::string_view kLine = "ProductHistoryDetailsItem";
constexpr std::string_view kDetails = "ProductHistoryDetailsModel";

// The elements of an array member, each required to be an object (none when absent or null).
template <class F> void eachObject(JsonView json, std::string_view key, std::string_view record, F&& f)
{
    const JsonView array = strict::array(json, key, record);
    if (array.isAbsent())
        return;
    // The check runs before the callback, so callbacks can read members without testing the
    // element's kind themselves.
    array.forEachElement([&](JsonView element) {
        strict::requireObject(element, record);
        f(element);
    });
}

// The sum of the integer member key over the objects of array member list.
qint64 quantitySum(JsonView json, std::string_view list)
{
    // An entry without a quantity adds 0, so 3, missing and 4 give 7. An absent list gives 0 as
    // well, which is why the item's two quantities need no optional.
    qint64 sum = 0;
    eachObject(json, list, kItem,
        [&](JsonView line) { sum += strict::integer(line, "quantities", kItem).value_or(0); });
    return sum;
}

bool isCombo(JsonView json)
{
    // A product without a type is treated as an ordinary one, while " Combo " still matches.
    const std::optional<QString> type = strict::text(json, "product_type", kItem);
    return type && type->trimmed().toLower() == QLatin1StringView("combo");
}

} // namespace

ProductHistoryItemModel ProductHistoryItemModel::fromJson(JsonView json)
{
    strict::requireObject(json, kItem);
    ProductHistoryItemModel item;
    item.productId = strict::integer(json, "id", kItem);
    item.productName = strict::text(json, "productName", kItem);
    item.purchaseQuantity = quantitySum(json, "purchase_details");
    item.saleQuantity = quantitySum(json, "sale_details");
    // This branch returns before "stocks" is looked at. Components costing 40 and 25 with 3 and 5
    // in stock give a purchase price of 65 and a remaining quantity of 8. Without components both
    // are 0, not empty.
    if (isCombo(json)) {
        item.salePrice = strict::number(json, "productSalePrice", kItem).value_or(0.0);
        double purchase = 0;
        qint64 stock = 0;
        eachObject(json, "combo_products", kItem, [&](JsonView component) {
            purchase += strict::number(component, "purchase_price", kItem).value_or(0.0);
            // A component without a stock object still adds its purchase price; only its stock is
            // left out.
            const JsonView inner = strict::object(component, "stock", kItem);
            if (!inner.isAbsent())
                stock += strict::integer(inner, "productStock", kItem).value_or(0);
        });
        item.purchasePrice = purchase;
        item.remainingQuantity = stock;
        return item;
    }
    const JsonView stocks = strict::array(json, "stocks", kItem);
    if (stocks.isAbsent())
        return item;
    // These zeros must follow the absent check: no "stocks" leaves the three values empty, an
    // empty list makes them 0. Totals treat both alike, but comparing two items tells them apart.
    item.salePrice = 0.0;
    item.purchasePrice = 0.0;
    item.remainingQuantity = 0;
    if (stocks.size() == 0)
        return item;
    // Only the first stock supplies prices and quantity; later entries are not read here.
    const JsonView first = stocks.at(0);
    strict::requireObject(first, kItem);
    item.salePrice = strict::number(first, "productSalePrice", kItem).value_or(0.0);
    item.purchasePrice = strict::number(first, "productPurchasePrice", kItem).value_or(0.0);
    item.remainingQuantity = strict::integer(first, "productStock", kItem).value_or(0);
    return item;
}

qint64 ProductHistoryListModel::totalRemainingQuantity() const
{
    qint64 sum = 0;
    for (const ProductHistoryItemModel& item : items)
        sum += item.remainingQuantity.value_or(0);
    return sum;
}

double ProductHistoryListModel::totalSalePrice() const
{
    // Each price is weighted by its own row's sold quantity: 12.5 times 4 plus 10 times 3 gives
    // 80. A row without a price adds nothing.
    double sum = 0;
    for (const ProductHistoryItemModel& item : items)
        sum += item.salePrice.value_or(0.0) * double(item.saleQuantity);
    return sum;
}

double ProductHistoryListModel::totalPurchasePrice() const
{
    double sum = 0;
    for (const ProductHistoryItemModel& item : items)
        sum += item.purchasePrice.value_or(0.0) * double(item.purchaseQuantity);
    return sum;
}

ProductHistoryListModel ProductHistoryListModel::fromJson(JsonView json)
{
    strict::requireObject(json, kList);
    ProductHistoryListModel list;
    list.totalPurchaseQuantity = strict::integer(json, "total_purchase_qty", kList);
    list.totalSaleQuantity = strict::integer(json, "total_sale_qty", kList);
    eachObject(json, "data", kList,
        [&](JsonView element) { list.items.append(ProductHistoryItemModel::fromJson(element)); });
    return list;
}

ProductHistoryDetailsItem ProductHistoryDetailsItem::fromJson(JsonView json)
{
    strict::requireObject(json, kLine);
    ProductHistoryDetailsItem line;
    line.id = strict::integer(json, "id", kLine);
    const JsonView sale = strict::object(json, "sale", kLine);
    const JsonView purchase = strict::object(json, "purchase", kLine);
    // The invoice number and the date fall back separately. A sale that has a number but no date
    // keeps its number and takes the date from the purchase, so the tests below look at each value
    // and not at whether a sale exists.
    if (!sale.isAbsent()) {
        line.invoiceNumber = strict::text(sale, "invoiceNumber", kLine);
        line.date = serverDateMember(sale, "saleDate", kLine);
    }
    if (!line.invoiceNumber && !purchase.isAbsent())
        line.invoiceNumber = strict::text(purchase, "invoiceNumber", kLine);
    if (!line.date && !purchase.isAbsent())
        line.date = serverDateMember(purchase, "purchaseDate", kLine);
    line.quantity = strict::integer(json, "quantities", kLine);
    line.price = strict::number(json, "price", kLine);
    line.costPrice = strict::number(json, "productPurchasePrice", kLine);
    return line;
}

ProductHistoryDetailsModel ProductHistoryDetailsModel::fromJson(JsonView json)
{
    strict::requireObject(json, kDetails);
    const JsonView data = strict::object(json, "data", kDetails);
    // An absent member comes back as an absent view, so the requirement has to be enforced here.
    // The totals sit beside "data", the name and lines inside it.
    if (data.isAbsent())
        throw JsonError(JsonError::Reason::WrongKind,
            "Member \"data\" of ProductHistoryDetailsModel: expected an object, got nothing", "data");
    ProductHistoryDetailsModel details;
    details.totalQuantity = strict::integer(json, "total_quantities", kDetails);
    details.totalSalePrice = strict::number(json, "total_sale_price", kDetails);
    details.totalPurchasePrice = strict::number(json, "total_purchase_price", kDetails);
    details.productName = strict::text(data, "productName", kDetails);
    // Presence decides, not content: an empty "sale_details" is still chosen and gives no lines,
    // even if "purchase_details" has some.
    const std::string_view lines
        = strict::array(data, "sale_details", kDetails).isAbsent() ? "purchase_details" : "sale_details";
    eachObject(data, lines, kDetails,
        [&](JsonView element) { details.items.append(ProductHistoryDetailsItem::fromJson(element)); });
    return details;
}

} // namespace orvella::reports

std::size_t std::hash<orvella::reports::ProductHistoryKey>::operator()(
    const orvella::reports::ProductHistoryKey& key) const noexcept
{
    // Both members that equality compares are hashed, so equal keys get equal hashes, as hashed
    // containers require.
    return orvella::detail::combineHash(
        std::hash<orvella::FilterModel> {}(key.filter), std::hash<qint64> {}(key.productId));
}
