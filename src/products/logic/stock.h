#pragma once

#include "catalogue/logic/warehouse_data.h"
#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace orvella::products {

struct Product;

// One stock batch of a product (its id is the "stock id" of sales, purchases and combos). Read
// leniently (product_reading.h); fails when "variation_data" is neither null nor a list, or when
// the nested warehouse (read strictly) or the nested product is malformed.
struct Stock {
    std::optional<qint64> id; // "id"
    std::optional<qint64> warehouseId; // "warehouse_id"
    std::optional<QString> batchNo; // "batch_no"
    std::optional<JsonNumber> productStock; // "productStock": the quantity in this batch
    std::optional<JsonNumber> productPurchasePrice; // "productPurchasePrice"
    std::optional<JsonNumber> profitPercent; // "profit_percent"
    std::optional<JsonNumber> productSalePrice; // "productSalePrice"
    std::optional<JsonNumber> productWholeSalePrice; // "productWholeSalePrice"
    std::optional<JsonNumber> productDealerPrice; // "productDealerPrice"
    // "variation_data": one object per variation, its name to this variant's value ({"Size":
    // "XL"}); an element that is not an object is kept as an empty object.
    std::optional<QList<Json>> variationData;
    std::optional<QString> variantName; // "variant_name": the variant's display name
    std::optional<QString> mfgDate; // "mfg_date", as the server sent it
    std::optional<QString> expireDate; // "expire_date", as the server sent it
    // "product": the product the batch belongs to, when the server nests it (inside a combo
    // component). A copy of its own, shared between copies of this batch.
    std::shared_ptr<const Product> product;
    // "warehouse", read strictly as the catalogue reads it; shared between copies of this batch.
    std::shared_ptr<const catalogue::WarehouseData> warehouse;

    static Stock fromJson(JsonView json);

    // The quantity as a decimal: 0 when absent ("12.5" stays 12.5).
    double quantity() const;
};

} // namespace orvella::products
