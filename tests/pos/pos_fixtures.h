#pragma once

#include "core/json/json.h"
#include "core/json/json_view.h"
#include "core/records/party.h"
#include "products/logic/product.h"
#include "tax/logic/vat_model.h"

#include <QByteArray>
#include <QList>

namespace pos_test {

inline orvella::products::Product product(const QByteArray& json)
{
    return orvella::products::Product::fromJson(orvella::JsonView(orvella::parseJson(json)));
}

inline orvella::parties::Party party(const QByteArray& json)
{
    return orvella::parties::Party::fromJson(orvella::JsonView(orvella::parseJson(json)));
}

inline orvella::tax::VatModel vat(const QByteArray& json)
{
    return orvella::tax::VatModel::fromJson(orvella::parseJson(json));
}

// A product of id with one batch of stock 5, price 100; more JSON members can be added.
inline QByteArray simpleProduct(int id, const QByteArray& extra = {})
{
    return "{\"id\":" + QByteArray::number(id) + ",\"productName\":\"Item " + QByteArray::number(id)
        + "\",\"productCode\":\"C" + QByteArray::number(id) + "\",\"product_type\":\"single\","
        + "\"productSalePrice\":100,\"stocks_sum_product_stock\":5,\"stocks\":[{\"id\":" + QByteArray::number(id * 10)
        + ",\"batch_no\":\"B" + QByteArray::number(id) + "\",\"productStock\":5,\"productSalePrice\":100}]"
        + (extra.isEmpty() ? QByteArray() : "," + extra) + "}";
}

// The product list answer of the fake server for the given product objects.
inline QByteArray productList(const QList<QByteArray>& products)
{
    QByteArray body = "{\"message\":\"ok\",\"data\":[";
    for (qsizetype i = 0; i < products.size(); ++i)
        body += (i ? "," : "") + products.at(i);
    return body + "]}";
}

} // namespace pos_test
