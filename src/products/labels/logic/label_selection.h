#pragma once

#include "products/labels/logic/selected_product.h"

#include <QList>
#include <QString>

namespace orvella::products::labels {

// The rows of the label generator and the rules that change them.
class LabelSelection final
{
public:
    // What picking a product did: the rows it appended and the rows whose quantity it raised,
    // by position.
    struct Picked
    {
        QList<int> added;
        QList<int> raised;
    };

    // Adds a product picked from the search:
    // - without batches: nothing;
    // - with one batch and not a variant: raises its row by 1 when the product has one (to at
    //   least 1), else appends a row of the product itself, its quantity the batch's stock
    //   (1 when the batch has none);
    // - with several batches, or a variant: the same for each batch in order, one row per batch
    //   of the product (rows match by product and batch number, two missing numbers alike),
    //   each holding a copy of the product with only that batch.
    Picked pick(const Product& product);

    // The row's quantity from its field: a whole number above 0 as it is, anything else
    // (empty, 0, letters) 0.
    void setQuantityText(int row, const QString& text);
    void remove(int row);

    const QList<SelectedProduct>& rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // The labels of every row together.
    qint64 labelTotal() const;

    // A quantity as its field shows it: whole numbers without decimals, others as they read.
    static QString quantityText(double quantity);

private:
    int findRow(const Product& product, const Stock* batch) const;
    void raise(int row);

    QList<SelectedProduct> m_rows;
};

} // namespace orvella::products::labels
