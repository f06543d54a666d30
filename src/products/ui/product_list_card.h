#pragma once

#include "products/logic/product.h"

#include <QString>
#include <QUrl>

namespace orvella::products {

// The number of card columns for the width the grid has: 2 below 640, 3 below 920, 4 below
// 1200, 5 from 1200.
int productGridColumns(double width);

// The texts a product card shows, worked out of the product.
struct ProductCardValues {
    QString name; // "productName", or "Unnamed Product"
    QString code; // "#<productCode>", or empty without a code
    QString price; // the currency and the price in its plain form
    QString stock; // the stock pill: "Combo", the stock in its plain form, or "Out of Stock"
    bool inStock = false; // the stock ("stocks_sum_product_stock", 0 when absent) is above 0
    QString typeBadge; // by "product_type"; empty without one
    QChar initial; // the placeholder letter: the trimmed name's first letter in upper case, or "P"
    QUrl picture; // the picture's address; empty without a picture
};

// The labels of the type badge in the current language.
struct ProductTypeLabels {
    QString single;
    QString variations;
    QString combo;
};

// Price: a combo's own "productSalePrice" (0 when absent); any other product's first batch's
// "productSalePrice" ("0" without batches or price). The "variant" badge reads "Variant" when
// the language code is "en", else the label of variations.
ProductCardValues productCardValues(const Product& product, const QString& currency,
    const QString& languageCode, const ProductTypeLabels& labels, const QString& domain);

} // namespace orvella::products
