#pragma once

#include "pos/logic/pos_pricing.h"
#include "products/logic/product.h"
#include "sales/logic/sale_cart_model.h"

#include <QList>
#include <QString>

namespace orvella::sales {
class CartNotifier;
} // namespace orvella::sales

namespace orvella::pos {

// The batch popup without its widgets: one line per batch of the product at the customer's batch
// price, with the quantity text of each row, the batch search and the adding of every chosen
// batch at once. Lives while the popup is open.
class BatchPopupState final
{
public:
    BatchPopupState(const products::Product& product, const sales::CartNotifier& cart, const CustomerType& customerType);

    const products::Product& product() const { return m_product; }
    int rowCount() const { return int(m_lines.size()); }
    const sales::SaleCartModel& line(int row) const { return m_lines.at(row); }
    const products::Stock& stock(int row) const { return m_product.stocks->at(row); }

    // The row's quantity text as the field shows it.
    const QString& quantityText(int row) const { return m_texts.at(row); }
    // A typed text stays when it is a whole number from 0 to the batch's stock, else the field is
    // emptied; returns what the field holds then.
    QString setQuantityText(int row, const QString& text);
    // Minus and plus: the field's number (0 when it is none) plus delta, when it stays within 0 to
    // the stock; else nothing changes.
    void step(int row, int delta);

    // Rows hidden by the search: a batch number that does not contain the text (in any case); a
    // batch without a number always shows.
    bool rowShown(int row, const QString& search) const;
    // Rows show the batch and its stock for products of the exact type "variant".
    bool showsBatchDetails() const;

    // Every row with a quantity above 0 goes to the cart, in batch order, matched by batch; a
    // refused row does not stop the others. Returns how many rows were handed over.
    int addTo(sales::CartNotifier& cart) const;

private:
    products::Product m_product;
    QList<sales::SaleCartModel> m_lines;
    QList<QString> m_texts;
};

} // namespace orvella::pos
