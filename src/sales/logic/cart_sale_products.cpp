/*
 * Turns cart lines into the product lines and the cash payment text of a sale request. fromCart
 * converts the lines one by one in cart order, and toJson writes each result under the request's
 * field names.
 */
#include "sales/logic/cart_sale_products.h"

#include "core/json/record_io.h"

namespace orvella::sales {

CartSaleProducts CartSaleProducts::fromCartLine(const SaleCartModel& line)
{
    CartSaleProducts product;
    product.productName = line.productName.value_or(QString());
    product.stockId = line.stockId;
    product.productId = line.productId;
    // A missing price becomes 0, while a missing discount stays absent, so toJson can still tell
    // it from a discount of 0.
    product.price = line.unitPrice.value_or(JsonNumber());
    product.quantities = line.quantity;
    product.discount = line.lineDiscount;
    return product;
}

QList<CartSaleProducts> CartSaleProducts::fromCart(const QList<SaleCartModel>& lines)
{
    QList<CartSaleProducts> products;
    products.reserve(lines.size());
    for (const SaleCartModel& line : lines)
        products.append(fromCartLine(line));
    return products;
}

Json CartSaleProducts::toJson() const
{
    Json json = Json::object();
    json["stock_id"] = stockId;
    json["product_id"] = productId;
    json["product_name"] = fromQString(productName);
    json["price"] = price.toJson();
    json["quantities"] = quantities.toJson();
    json["discount"] = records::write(discount);
    return json;
}

QString cashPaymentsText(const JsonNumber& amount)
{
    Json payment = Json::object();
    payment["type"] = "Cash";
    payment["amount"] = amount.toJson();
    // The single payment is wrapped in an array, and the result is text rather than a Json value.
    Json payments = Json::array();
    payments.push_back(std::move(payment));
    return toQString(toJsonText(payments));
}

} // namespace orvella::sales
