#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/record_refs.h"
#include "core/records/table_record.h"

#include <QString>

#include <optional>

namespace orvella::purchases {

// The category of a line's product.
using Category = records::CategoryRecord;

// The tax of a bought product.
struct PurchaseProductVat : records::TableReader<PurchaseProductVat> {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<JsonNumber> rate; // percent

    static constexpr std::string_view kRecord = "PurchaseProductVat";
    static constexpr auto kFields = std::tuple { records::field("id", &PurchaseProductVat::id),
        records::field("name", &PurchaseProductVat::name), records::field("rate", &PurchaseProductVat::rate) };

    friend bool operator==(const PurchaseProductVat&, const PurchaseProductVat&) = default;
};

// The product of a purchase line (the product list keeps its own, larger record).
struct Product {
    std::optional<JsonNumber> id;
    std::optional<QString> productName;
    std::optional<QString> productType; // "single", "variant" or "combo"
    std::optional<JsonNumber> categoryId;
    std::optional<JsonNumber> vatAmount;
    std::optional<QString> vatType;
    std::optional<Category> category;
    std::optional<PurchaseProductVat> vat;

    static Product fromJson(JsonView json);
    // "id", "productName", "category_id", and "category" only when the product has one.
    Json toJson() const;

    friend bool operator==(const Product&, const Product&) = default;
};

// The batch a line was bought into.
struct PurchaseStock {
    std::optional<JsonNumber> id;
    QString batchNo = QStringLiteral("N/A"); // "N/A" when the server sends none; an empty text stays empty
    std::optional<QString> variantName;
    std::optional<JsonNumber> warehouseId;

    static PurchaseStock fromJson(JsonView json);

    friend bool operator==(const PurchaseStock&, const PurchaseStock&) = default;
};

// One bought line. The quantity is the one the server holds now, after any returns.
struct PurchaseDetails {
    std::optional<JsonNumber> id; // what return lines point to
    std::optional<JsonNumber> purchaseId;
    std::optional<JsonNumber> productId;
    std::optional<JsonNumber> productPurchasePrice;
    std::optional<JsonNumber> quantities;
    std::optional<JsonNumber> productDealerPrice;
    std::optional<JsonNumber> productSalePrice;
    std::optional<JsonNumber> productStock;
    std::optional<JsonNumber> profitPercent;
    std::optional<QString> mfgDate;
    std::optional<QString> expireDate;
    std::optional<JsonNumber> stockId;
    std::optional<JsonNumber> productWholeSalePrice;
    std::optional<Product> product;
    std::optional<PurchaseStock> stock;

    static PurchaseDetails fromJson(JsonView json);
    // "id", "purchase_id", "product_id", "productPurchasePrice", "quantities", "stock_id", and
    // "product" only when the line has one.
    Json toJson() const;

    friend bool operator==(const PurchaseDetails&, const PurchaseDetails&) = default;
};

} // namespace orvella::purchases
