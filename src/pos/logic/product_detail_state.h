#pragma once

#include "pos/logic/pos_pricing.h"
#include "products/logic/product.h"
#include "tax/logic/vat_model.h"

#include <QList>
#include <QString>

namespace orvella::sales {
class CartNotifier;
} // namespace orvella::sales

namespace orvella::pos {

// The product detail sheet without its widgets: the chosen batch, the quantity with its limit,
// the price and total for the customer, and the add that puts the product into the cart (or sets
// the quantity of its line). Lives while the sheet is open; the cart is read when it opens and
// when it adds, not followed in between.
class ProductDetailState final
{
public:
    ProductDetailState(products::Product product, const sales::CartNotifier& cart, CustomerType customerType);

    const products::Product& product() const { return m_product; }
    bool severalBatches() const { return m_severalBatches; }
    bool isVariant() const { return m_variant; }
    bool isCombo() const { return m_combo; }
    // "Multiple Batches" shows for variants and products with several batches.
    bool showsMultipleBatches() const { return m_variant || m_severalBatches; }

    // The chosen batch (none for a product without batches) and its index in the stocks.
    const products::Stock* selectedBatch() const;
    int selectedIndex() const { return m_selected; }
    void selectBatch(int index); // the quantity stays

    int quantity() const { return m_quantity; }
    // Lowers by one down to 1.
    void decrease();
    // Raises by one up to the stock limit; false (nothing changed) at the limit.
    bool increase();

    // The price for the chosen batch and the customer, the total, and the stock figures.
    JsonNumber price() const;
    JsonNumber priceOf(const products::Stock& stock) const;
    double total() const;
    // The batch's quantity, else the stock sum, else 999.
    double stockLimit() const;
    // The batch's quantity, else the stock sum, else 0.
    double available() const;
    bool canAdd() const { return m_combo || available() > 0; }

    // "Add  •  $24.00" or "Out of Stock".
    QString addButtonText(const QString& currency) const;
    // "<batch> ($<price>)" for a batch choice, "Batch" for one without a number.
    QString batchChoiceText(const products::Stock& stock, const QString& currency) const;
    // Brand " • ", the category (or "General"), " • Code: " and the code, " • HSN: " and the text.
    QString detailLine() const;
    QString categoryName() const;

    // Sets the quantity of the cart line of this product and batch, or adds a new line.
    void addTo(sales::CartNotifier& cart, const QList<tax::VatModel>& taxes) const;

    static constexpr char kStockLimitReached[] = "Stock limit reached";

private:
    products::Product m_product;
    CustomerType m_customerType;
    bool m_severalBatches = false;
    bool m_variant = false;
    bool m_combo = false;
    int m_selected = -1;
    int m_quantity = 1;
};

} // namespace orvella::pos
