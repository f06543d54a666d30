#pragma once

#include "products/logic/product.h"
#include "products/logic/stock.h"
#include "products/logic/stock_data_model.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The combo part of the product form: its component lines, their totals and the linked margin
// and sale price, and the product search of the component page.
namespace orvella::products {

// One component line: a quantity of one batch of another product.
struct ComboItem {
    Product product;
    Stock stock;
    qint64 quantity = 1;
    std::optional<double> ownPurchasePrice; // typed for this line; absent when none or no number

    // The own price, else the batch's purchase price, else 0.
    double purchasePrice() const;
    // purchasePrice() x quantity.
    double lineTotal() const { return purchasePrice() * double(quantity); }
    // What the page sends: the batch id, the quantity and purchasePrice() in its plain real
    // form (20 gives "20.0").
    ComboProductModel toModel() const;
};

// A quantity text as a whole number: "3" and "3.0" give 3; empty, "2.5" or letters give 1.
qint64 comboQuantity(const QString& text);
// A price text as a real number; none when it is no number.
std::optional<double> comboPrice(const QString& text);

QList<ComboProductModel> comboModels(const QList<ComboItem>& items);

// An edited combo's components as lines: each component's batch is looked up, by its id, in
// the products in list order (products without batches passed over); a component whose batch
// no product holds is left out.
QList<ComboItem> comboItemsFromComponents(const QList<ComboProductModel>& components, const QList<Product>& products);

// Why the combo totals are computed again.
enum class ComboSource { Margin, Sale, ItemUpdated, ItemRemoved, Init };

// The three texts the combo part writes: the net total (the page's purchase price field), the
// margin and the sale price.
struct ComboFields {
    QString netTotal;
    QString margin;
    QString sale;
};

// Net total = the sum of the lines (two decimals). Typing a sale price moves the margin (while
// the total is above 0); anything else prices the sale from the margin (0.00 with no lines).
void calculateComboValues(ComboFields& fields, const QList<ComboItem>& items, ComboSource source);

// A line back from the component page: with an index it replaces that line; without one it
// replaces the first line of the same batch, or is appended.
void mergeComboItem(QList<ComboItem>& items, const ComboItem& item, std::optional<int> index);

// One entry of the component page's product search.
struct ComboSearchEntry {
    enum class Kind {
        Heading, // a variant product's name above its batches; choosing it chooses nothing
        Variant, // one batch of a variant product
        Single, // any other product (its first batch)
    };
    Kind kind;
    int product; // index into the searched products
    int stock = -1; // index into the product's batches (Variant only)
};

// The products a combo can be made of: every product but combos, in order.
QList<Product> comboCandidates(const QList<Product>& products);

// The entries for a query (lower-cased and trimmed): a variant product's batches whose
// "<name> <variant name>" holds it, under one heading; other products whose name holds it.
QList<ComboSearchEntry> comboSearchEntries(const QList<Product>& products, const QString& query);

// The texts shown for a line, a search entry and a chosen batch.
QString comboItemTitle(const ComboItem& item); // "Tea" or "Shirt (Red)"
QString comboChoiceText(const Product& product, const Stock* stock); // "Tea" or "Shirt - Red"
QString comboUnitText(const Product& product); // the unit's name, or "Pcs"

} // namespace orvella::products
