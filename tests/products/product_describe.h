/*
 * Turns a product or a stock record into one line of text, so that a test can compare a whole
 * parsed record with an expected string. The put() overloads append key=value for a field that is
 * present and nothing for one that is absent, which keeps missing and empty values apart.
 * product() calls stock() for its own batches and for those inside combo components. Order and
 * separators are part of the result, so changing them changes the text that callers compare.
 */
#pragma once

#include "core/json/json.h"
#include "products/logic/product.h"

#include <QString>
#include <QStringList>

#include <optional>

// Short texts of what a record holds, for table rows: only the fields that are present, in the
// record's order, numbers as kept ("12" an integer, "12.0" a real).
namespace product_describe {

// A present but empty string still gives "key=", while an absent one leaves no trace.
inline void put(QStringList& out, const char* key, const std::optional<QString>& v)
{
    if (v)
        out.append(QString::fromLatin1(key) + u'=' + *v);
}

inline void put(QStringList& out, const char* key, const std::optional<qint64>& v)
{
    if (v)
        out.append(QString::fromLatin1(key) + u'=' + QString::number(*v));
}

inline void put(QStringList& out, const char* key, const std::optional<orvella::JsonNumber>& v)
{
    if (v)
        out.append(QString::fromLatin1(key) + u'=' + v->toString());
}

inline QString stock(const orvella::products::Stock& s)
{
    QStringList out;
    put(out, "id", s.id);
    put(out, "warehouse_id", s.warehouseId);
    put(out, "batch_no", s.batchNo);
    put(out, "productStock", s.productStock);
    put(out, "productPurchasePrice", s.productPurchasePrice);
    put(out, "profit_percent", s.profitPercent);
    put(out, "productSalePrice", s.productSalePrice);
    put(out, "productWholeSalePrice", s.productWholeSalePrice);
    put(out, "productDealerPrice", s.productDealerPrice);
    // The elements are gathered into one JSON array and printed as JSON text. A list that is
    // present but empty still prints its key.
    if (s.variationData) {
        orvella::Json list = orvella::Json::array();
        for (const orvella::Json& v : *s.variationData)
            list.push_back(v);
        out.append(QStringLiteral("variation_data=") + orvella::toQString(orvella::toJsonText(list)));
    }
    put(out, "variant_name", s.variantName);
    put(out, "mfg_date", s.mfgDate);
    put(out, "expire_date", s.expireDate);
    // Only the name of the nested product is printed; describing it in full could lead back into
    // its own stocks. "?" stands for a product that is present without a name.
    if (s.product)
        out.append(QStringLiteral("product=") + (s.product->productName.value_or(QStringLiteral("?"))));
    if (s.warehouse)
        out.append(QStringLiteral("warehouse=") + s.warehouse->name.value_or(QStringLiteral("?")));
    return u'{' + out.join(u' ') + u'}';
}

inline QString product(const orvella::products::Product& p)
{
    using namespace orvella::products;
    QStringList out;
    put(out, "id", p.id);
    put(out, "productName", p.productName);
    put(out, "rack_id", p.rackId);
    put(out, "shelf_id", p.shelfId);
    put(out, "category_id", p.categoryId);
    put(out, "productCode", p.productCode);
    // The parts have their own list, so a present record with no fields set prints as "warranty()"
    // and an absent one prints nothing.
    if (const auto& w = p.warrantyGuaranteeInfo) {
        QStringList parts;
        put(parts, "wd", w->warrantyDuration);
        put(parts, "wu", w->warrantyUnit);
        put(parts, "gd", w->guaranteeDuration);
        put(parts, "gu", w->guaranteeUnit);
        out.append(QStringLiteral("warranty(") + parts.join(u',') + u')');
    }
    // Ids "1" and "2" print as variation_ids=[1|2].
    if (p.variationIds)
        out.append(QStringLiteral("variation_ids=[") + p.variationIds->join(u'|') + u']');
    put(out, "productPicture", p.productPicture);
    put(out, "product_type", p.productType);
    put(out, "productDealerPrice", p.productDealerPrice);
    put(out, "total_profit_loss", p.totalProfitLoss);
    put(out, "productPurchasePrice", p.productPurchasePrice);
    put(out, "total_sale_amount", p.totalSaleAmount);
    put(out, "productSalePrice", p.productSalePrice);
    put(out, "sale_details_sum_quantities", p.saleDetailsSumQuantities);
    put(out, "productWholeSalePrice", p.productWholeSalePrice);
    put(out, "alert_qty", p.alertQty);
    put(out, "profit_percent", p.profitPercent);
    put(out, "vat_amount", p.vatAmount);
    put(out, "vat_type", p.vatType);
    put(out, "productManufacturer", p.productManufacturer);
    put(out, "vat_id", p.vatId);
    put(out, "model_id", p.modelId);
    put(out, "stocks_sum_product_stock", p.stocksSumProductStock);
    // Prints a linked record as key(id,name), with "-" for either part that is missing: unit 1
    // named "Box" gives unit(1,Box), and without its name unit(1,-). The name getter is passed in
    // because the linked types keep their names in different fields.
    const auto ref = [&out](const char* key, const auto& r, const auto& name) {
        if (!r)
            return;
        out.append(QString::fromLatin1(key) + u'(' + (r->id ? QString::number(*r->id) : QStringLiteral("-")) + u','
            + name(*r).value_or(QStringLiteral("-")) + u')');
    };
    ref("unit", p.unit, [](const Unit& u) { return u.unitName; });
    // The rate is joined to the name, so a VAT with id 1 and rate 15 gives vat(1,VAT@15). With
    // neither name nor rate it gives vat(1,-@-).
    ref("vat", p.vat, [](const Vat& v) {
        return std::optional<QString>(v.name.value_or(QStringLiteral("-")) + u'@'
            + (v.rate ? v.rate->toString() : QStringLiteral("-")));
    });
    ref("brand", p.brand, [](const Brand& b) { return b.brandName; });
    ref("category", p.category, [](const Category& c) { return c.categoryName; });
    ref("product_model", p.productModel, [](const ProductModel& m) { return m.name; });
    // An empty list prints "stocks=[]", so a record that came with no batches differs from one
    // without the field.
    if (p.stocks) {
        QStringList list;
        for (const Stock& s : *p.stocks)
            list.append(stock(s));
        out.append(QStringLiteral("stocks=[") + list.join(u',') + u']');
    }
    if (p.rack)
        out.append(QStringLiteral("rack=") + p.rack->name.value_or(QStringLiteral("?")));
    if (p.shelf)
        out.append(QStringLiteral("shelf=") + p.shelf->name.value_or(QStringLiteral("?")));
    if (p.comboProducts) {
        QStringList list;
        for (const ComboProductComponent& c : *p.comboProducts) {
            QStringList parts;
            put(parts, "id", c.id);
            put(parts, "stock_id", c.stockId);
            put(parts, "purchase_price", c.purchasePrice);
            put(parts, "quantity", c.quantity);
            // The component's stock is nested in braces of its own, inside the component's braces.
            if (c.stock)
                parts.append(QStringLiteral("stock=") + stock(*c.stock));
            list.append(u'{' + parts.join(u' ') + u'}');
        }
        out.append(QStringLiteral("combo_products=[") + list.join(u',') + u']');
    }
    // Values are neither quoted nor escaped, so a name with a space in it appears as it is.
    return out.join(u' ');
}

} // namespace product_describe
