#pragma once

#include "core/json/json.h"
#include "core/json/json_view.h"
#include "products/logic/product.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Products for the stock and product list tests, written as the server sends them.
namespace stock_samples {

inline orvella::products::Product product(const QByteArray& json)
{
    const orvella::Json tree = orvella::parseJson(json);
    return orvella::products::Product::fromJson(orvella::JsonView(tree));
}

inline QList<orvella::products::Product> products(const QList<QByteArray>& jsons)
{
    QList<orvella::products::Product> out;
    for (const QByteArray& json : jsons)
        out.append(product(json));
    return out;
}

// A batch expiring at when, as "yyyy-MM-dd HH:mm:ss" local time.
inline QByteArray batchExpiring(const QDateTime& when)
{
    return R"({"id":9,"expire_date":")" + when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1()
        + R"("})";
}

inline QStringList names(const QList<orvella::products::Product>& source, const std::vector<int>& rows)
{
    QStringList out;
    for (int row : rows)
        out.append(source.at(row).productName.value_or(QStringLiteral("-")));
    return out;
}

} // namespace stock_samples
