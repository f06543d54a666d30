#pragma once

#include "core/net/url_query.h"
#include "products/logic/stock_data_model.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvella::products {

// What the product form hands to a save: one product of any kind with its stock rows, variation
// ids, combo components, warranty and guarantee, and picture. Texts are sent only when present,
// not empty and not the text "null".
struct CreateProductModel {
    std::optional<QString> productId; // the edited product's id; absent when creating
    std::optional<QString> name; // "productName"
    std::optional<QString> categoryId; // "category_id"
    std::optional<QString> brandId; // "brand_id"
    std::optional<QString> code; // "productCode"
    std::optional<QString> modelId; // "model_id"
    std::optional<QString> rackId; // "rack_id"
    std::optional<QString> shelfId; // "shelf_id"
    std::optional<QString> alertQty; // "alert_qty"
    std::optional<QString> unitId; // "unit_id"
    std::optional<QString> vatId; // "vat_id": a tax or a tax group
    std::optional<QString> vatType; // "vat_type": "inclusive" or "exclusive"
    std::optional<QString> vatAmount; // "vat_amount"
    std::optional<QString> picture; // local path of the picked picture: the file part "productPicture"
    QString productType; // "product_type": "single", "variant" or "combo"
    std::optional<QString> comboProfitPercent; // "profit_percent" (combo only)
    std::optional<QString> comboSalePrice; // "productSalePrice" (combo only)
    QList<StockDataModel> stocks; // "stocks": single one row, variant one per variant, combo none
    std::optional<QList<ComboProductModel>> comboProducts; // "combo_products" (combo only)
    std::optional<QStringList> variationIds; // "variation_ids" (variant only)
    std::optional<QString> productManufacturer; // "productManufacturer": the "HSN Code" field
    std::optional<QString> productDiscount; // "productDiscount"
    QString warrantyDuration; // inside "warranty_guarantee_info"
    std::optional<QString> warrantyUnit;
    QString guaranteeDuration;
    std::optional<QString> guaranteeUnit;

    bool isUpdate() const { return productId.has_value(); }
};

// The text fields of the multipart save, in the order the server takes them: "_method" = "put"
// first for an update; the product's texts; "stocks" as compact JSON when there are rows;
// "variation_ids" for a variant with ids chosen; "combo_products" with "profit_percent" and
// "productSalePrice" for a combo with components; "warranty_guarantee_info" when a duration is
// given (a missing unit is "days").
FormFields productFormFields(const CreateProductModel& model, bool update);

} // namespace orvella::products
