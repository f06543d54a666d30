#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "sales/logic/sale_cart_model.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace orvella::sales {

// One product line of a sale request.
struct CartSaleProducts {
    qint64 stockId = 0;
    qint64 productId = 0;
    QString productName;
    JsonNumber price;
    JsonNumber quantities;
    std::optional<JsonNumber> discount; // per unit

    // The point of sale and the edit-sale screen send their cart lines this way: the name (or
    // empty text), the batch and product ids, the unit price (0 when the line has none), the
    // quantity and the per-unit discount as they are.
    static CartSaleProducts fromCartLine(const SaleCartModel& line);
    static QList<CartSaleProducts> fromCart(const QList<SaleCartModel>& lines);

    // "stock_id", "product_id", "product_name", "price", "quantities", "discount" in this order.
    Json toJson() const;

    friend bool operator==(const CartSaleProducts&, const CartSaleProducts&) = default;
};

// The payments of a sale paid in cash, as the point of sale and the edit-sale screen send them:
// the JSON text of [{"type": "Cash", "amount": amount}].
QString cashPaymentsText(const JsonNumber& amount);

} // namespace orvella::sales
