#pragma once

#include "core/json/json_view.h"
#include "core/period/filter_model.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The product history records: the server's "/reports/product-sale-history" answer (one line
// per product, read by both the sale and the purchase history lists) and one product's
// history ("/reports/product-sale-history/<id>", "/reports/product-purchase-history/<id>").
// Strict kinds: a member of another kind than its own fails the whole answer. A missing number
// counts 0 wherever it is shown, summed or exported.
namespace orvella::reports {

// One product of the list. A combo ("product_type" trimmed and lower-cased is "combo") takes
// its sale price from its own "productSalePrice", its purchase price and remaining stock from
// its "combo_products"; any other product from its first stock (none without "stocks", 0 for
// an empty list or a missing member).
struct ProductHistoryItemModel {
    std::optional<qint64> productId;
    std::optional<QString> productName;
    std::optional<double> salePrice;
    std::optional<double> purchasePrice;
    qint64 purchaseQuantity = 0; // the "quantities" of "purchase_details"
    qint64 saleQuantity = 0; // the "quantities" of "sale_details"
    std::optional<qint64> remainingQuantity;

    static ProductHistoryItemModel fromJson(JsonView json);
    bool operator==(const ProductHistoryItemModel&) const = default;
};

// The list of one period: the server's two quantity totals and the rows in its order.
struct ProductHistoryListModel {
    std::optional<qint64> totalPurchaseQuantity; // "total_purchase_qty"
    std::optional<qint64> totalSaleQuantity; // "total_sale_qty"
    QList<ProductHistoryItemModel> items; // "data"

    // The rows' remaining stock added up.
    qint64 totalRemainingQuantity() const;
    // The sales value: sale price times sold quantity over the rows.
    double totalSalePrice() const;
    // The purchase value: purchase price times purchased quantity over the rows.
    double totalPurchasePrice() const;

    static ProductHistoryListModel fromJson(JsonView json);
    bool operator==(const ProductHistoryListModel&) const = default;
};

// One invoice line of a product. The invoice number and date come from its "sale", else its
// "purchase"; the type is always "Purchase".
struct ProductHistoryDetailsItem {
    std::optional<qint64> id;
    std::optional<QString> invoiceNumber;
    std::optional<QDateTime> date;
    std::optional<qint64> quantity;
    std::optional<double> price; // the line's sale price
    std::optional<double> costPrice; // "productPurchasePrice"

    static QString type() { return QStringLiteral("Purchase"); }
    static ProductHistoryDetailsItem fromJson(JsonView json);
    bool operator==(const ProductHistoryDetailsItem&) const = default;
};

// One product's history: the server's totals and the lines of "data"."sale_details", else of
// "data"."purchase_details". The answer must hold a "data" object.
struct ProductHistoryDetailsModel {
    std::optional<qint64> totalQuantity; // "total_quantities"
    std::optional<double> totalSalePrice; // "total_sale_price"
    std::optional<double> totalPurchasePrice; // "total_purchase_price"
    std::optional<QString> productName; // "data"."productName"
    QList<ProductHistoryDetailsItem> items;

    static ProductHistoryDetailsModel fromJson(JsonView json);
    bool operator==(const ProductHistoryDetailsModel&) const = default;
};

// The key of one product's history: the period and the product. Equal keys share one answer.
struct ProductHistoryKey {
    FilterModel filter;
    qint64 productId = 0;

    bool operator==(const ProductHistoryKey&) const = default;
};

} // namespace orvella::reports

template <> struct std::hash<orvella::reports::ProductHistoryKey> {
    std::size_t operator()(const orvella::reports::ProductHistoryKey& key) const noexcept;
};
