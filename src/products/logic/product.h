#pragma once

#include "catalogue/logic/rack_data.h"
#include "catalogue/logic/shelf_data.h"
#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "products/logic/combo_product_component.h"
#include "products/logic/product_references.h"
#include "products/logic/product_type.h"
#include "products/logic/stock.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace orvella::products {

// A product as the server holds it; the client keeps read-only copies. Read leniently
// (product_reading.h): ids and numbers come as numbers or numeric texts, any value reads as
// text, a nested object of another kind is absent, and a malformed batch or combo component is
// dropped from its list. Reading fails only when "variation_ids", "stocks" or "combo_products"
// holds neither null nor a list, or when the nested rack or shelf (read strictly, as the
// catalogue reads them) has a member of the wrong kind.
//
// Numbers keep the kind the server sent; nothing is rounded.
struct Product {
    std::optional<qint64> id; // "id"
    std::optional<QString> productName; // "productName"
    std::optional<qint64> rackId; // "rack_id"
    std::optional<qint64> shelfId; // "shelf_id"
    std::optional<qint64> categoryId; // "category_id"
    std::optional<QString> productCode; // "productCode": what barcode search and scanning match
    std::optional<WarrantyGuaranteeInfo> warrantyGuaranteeInfo; // "warranty_guarantee_info"
    std::optional<QStringList> variationIds; // "variation_ids": each element as text
    std::optional<QString> productPicture; // "productPicture": a path under the server's root
    std::optional<QString> productType; // "product_type": "single", "variant" or "combo"
    std::optional<JsonNumber> productDealerPrice; // "productDealerPrice"
    std::optional<JsonNumber> totalProfitLoss; // "total_profit_loss"
    std::optional<JsonNumber> productPurchasePrice; // "productPurchasePrice"
    std::optional<JsonNumber> totalSaleAmount; // "total_sale_amount"
    std::optional<JsonNumber> productSalePrice; // "productSalePrice"
    std::optional<JsonNumber> saleDetailsSumQuantities; // "sale_details_sum_quantities"
    std::optional<JsonNumber> productWholeSalePrice; // "productWholeSalePrice"
    std::optional<JsonNumber> alertQty; // "alert_qty": the low-stock alert quantity
    std::optional<JsonNumber> profitPercent; // "profit_percent"
    std::optional<JsonNumber> vatAmount; // "vat_amount"
    std::optional<QString> vatType; // "vat_type": "inclusive" or "exclusive"
    std::optional<QString> productManufacturer; // "productManufacturer": shown as "HSN Code"
    std::optional<qint64> vatId; // "vat_id"
    std::optional<qint64> modelId; // "model_id"
    std::optional<JsonNumber> stocksSumProductStock; // "stocks_sum_product_stock"
    std::optional<Unit> unit; // "unit"
    std::optional<Vat> vat; // "vat"
    std::optional<Brand> brand; // "brand"
    std::optional<Category> category; // "category"
    std::optional<ProductModel> productModel; // "product_model"
    std::optional<QList<Stock>> stocks; // "stocks": the stock batches
    // "rack" and "shelf", read strictly as the catalogue reads them; shared between copies.
    std::shared_ptr<const catalogue::RackData> rack;
    std::shared_ptr<const catalogue::ShelfData> shelf;
    std::optional<QList<ComboProductComponent>> comboProducts; // "combo_products"

    static Product fromJson(JsonView json);

    // The kind the product form works with: variant, combo, else single.
    ProductType type() const { return productTypeFromText(productType); }
    // The stock summed over the batches as the server counts it, as a decimal: "12.5" and 12.5
    // give 12.5, absent gives 0.
    double totalStock() const;
    // The first batch, or null without batches.
    const Stock* firstStock() const;
};

} // namespace orvella::products
