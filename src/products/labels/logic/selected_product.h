#pragma once

#include "products/logic/product.h"

#include <QString>

namespace orvella::products::labels {

// One row of the label generator: the product with the one stock batch its labels show (the
// picked product itself when it has one batch, else a copy holding one of its batches), and
// how many labels to make of it. The quantity starts as the batch's stock, which may be a real
// number; the user's edits make it whole.
struct SelectedProduct
{
    Product product;
    double quantity = 0;
    // The row's own key: the product id as text for a product of one batch, the product id and
    // the batch number joined by "_" for a row of one batch of several.
    QString key;

    // The row's batch: the first of the product's batches, or null without any.
    const Stock* batch() const { return product.firstStock(); }
};

// The labels a row makes: a quantity below 1 none, any other as many as it takes to reach
// the quantity (3 gives three, 2.5 three).
qint64 labelCount(double quantity);

} // namespace orvella::products::labels
