/*
 * Writes the product form's stock rows and combo components as JSON. The two follow different
 * rules: a stock row leaves out what has no usable text, while a component writes its three keys
 * each time, with null for an absent value.
 */
#include "products/logic/stock_data_model.h"

namespace orvella::products {

// The comparison is exact, so "0", a single space and "NULL" all count as sent.
bool isSentText(const std::optional<QString>& text)
{
    return text && !text->isEmpty() && *text != QLatin1String("null");
}

namespace {

void putText(Json& out, const char* key, const std::optional<QString>& text)
{
    if (isSentText(text))
        out[key] = fromQString(*text);
}

Json textOrNull(const std::optional<QString>& text)
{
    return text ? Json(fromQString(*text)) : Json(nullptr);
}

} // namespace

Json StockDataModel::toJson() const
{
    Json out = Json::object();
    putText(out, "stock_id", stockId);
    putText(out, "batch_no", batchNo);
    putText(out, "warehouse_id", warehouseId);
    putText(out, "productStock", productStock);
    putText(out, "exclusive_price", exclusivePrice);
    putText(out, "inclusive_price", inclusivePrice);
    // The replacement "0" passes the omission rule, so an infinite percent still sends its key; an
    // absent percent stays absent.
    const bool infinite = profitPercent
        && (*profitPercent == QLatin1String("Infinity") || *profitPercent == QLatin1String("-Infinity"));
    putText(out, "profit_percent", infinite ? std::optional<QString>(QStringLiteral("0")) : profitPercent);
    putText(out, "productSalePrice", productSalePrice);
    putText(out, "productWholeSalePrice", productWholeSalePrice);
    putText(out, "productDealerPrice", productDealerPrice);
    putText(out, "mfg_date", mfgDate);
    putText(out, "expire_date", expireDate);
    // Applies the text rule to a JSON value. The type is tested first because get_ref throws on a
    // value that is not a string. Numbers and lists go out as they are, even 0 and [].
    if (serialNumbers && !serialNumbers->is_null()
        && !(serialNumbers->is_string()
            && (serialNumbers->get_ref<const std::string&>().empty()
                || serialNumbers->get_ref<const std::string&>() == "null")))
        out["serial_numbers"] = *serialNumbers;
    putText(out, "variant_name", variantName);
    if (variationData) {
        Json list = Json::array();
        for (const Json& entry : *variationData)
            list.push_back(entry);
        out["variation_data"] = std::move(list);
    }
    return out;
}

// An empty text stays an empty text here, since only an absent one becomes null.
Json ComboProductModel::toJson() const
{
    Json out = Json::object();
    out["stock_id"] = textOrNull(stockId);
    out["quantity"] = textOrNull(quantity);
    out["purchase_price"] = textOrNull(purchasePrice);
    return out;
}

} // namespace orvella::products
