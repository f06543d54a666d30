/*
 * Turns a combo's stored components into editable lines, prices them, and turns them back into
 * what a save sends. comboItemsFromComponents builds the lines, mergeComboItem adds or replaces
 * one, and calculateComboValues works out the totals from the whole list, so it has to run again
 * after the lines change. Totals and sent models both take their price from
 * ComboItem::purchasePrice, which keeps them in agreement. Search entries hold indexes into the
 * list they were made from and fit only that list in that order.
 */
#include "products/logic/combo_lines.h"

#include "core/json/json_number.h"
#include "products/logic/add_product_prices.h"

#include <cmath>

namespace orvella::products {

double ComboItem::purchasePrice() const
{
    // The test is for presence, not for a value above zero: a typed price of 0 wins over a batch
    // price of 12.
    if (ownPurchasePrice)
        return *ownPurchasePrice;
    if (stock.productPurchasePrice)
        return stock.productPurchasePrice->toDouble();
    return 0.0;
}

ComboProductModel ComboItem::toModel() const
{
    ComboProductModel model;
    // A batch without an id leaves the field absent instead of sending the text of some default
    // number.
    model.stockId = stock.id ? std::optional<QString>(QString::number(*stock.id)) : std::nullopt;
    model.quantity = QString::number(quantity);
    model.purchasePrice = realQString(purchasePrice());
    return model;
}

qint64 comboQuantity(const QString& text)
{
    const std::optional<JsonNumber> n = JsonNumber::parse(text);
    if (!n)
        return 1;
    if (n->isInteger())
        return n->toInteger();
    // Takes whole numbers written with a fraction, such as "3.0". The 9e15 bound stays below 2^53,
    // where a double still holds whole numbers exactly, and keeps the cast within qint64. There is
    // no lower bound, so "-2.0" gives -2.
    const double value = n->toDouble();
    if (std::trunc(value) == value && std::abs(value) < 9e15)
        return qint64(value);
    return 1;
}

std::optional<double> comboPrice(const QString& text)
{
    const std::optional<JsonNumber> n = JsonNumber::parse(text);
    if (!n)
        return std::nullopt;
    return n->toDouble();
}

QList<ComboProductModel> comboModels(const QList<ComboItem>& items)
{
    QList<ComboProductModel> out;
    out.reserve(items.size());
    for (const ComboItem& item : items)
        out.append(item.toModel());
    return out;
}

QList<ComboItem> comboItemsFromComponents(const QList<ComboProductModel>& components, const QList<Product>& products)
{
    QList<ComboItem> out;
    for (const ComboProductModel& component : components) {
        // Component ids are texts and batch ids are numbers, so the comparison is made on the
        // number's text.
        const QString wanted = component.stockId.value_or(QString());
        bool found = false;
        for (const Product& product : products) {
            if (!product.stocks || product.stocks->isEmpty())
                continue;
            for (const Stock& stock : *product.stocks) {
                if (stock.id && QString::number(*stock.id) == wanted) {
                    ComboItem item;
                    item.product = product;
                    item.stock = stock;
                    item.quantity = comboQuantity(component.quantity.value_or(QString()));
                    // The component's stored price becomes the line's own price, so a batch price
                    // that has changed since doesn't alter the combo. If the text is no number,
                    // the line falls back to the batch price.
                    item.ownPurchasePrice = comboPrice(component.purchasePrice.value_or(QString()));
                    out.append(std::move(item));
                    found = true;
                    break;
                }
            }
            // The inner break leaves only the batch loop; this one ends the product search, so a
            // component gives at most one line.
            if (found)
                break;
        }
    }
    return out;
}

// With lines of 2 x 10 and 1 x 30 the total is 50. A margin of 20 prices the sale at 60.00, while
// a typed sale of 75 moves the margin to 50.00. A margin or sale text that is no number counts as
// 0.
void calculateComboValues(ComboFields& fields, const QList<ComboItem>& items, ComboSource source)
{
    double total = 0;
    for (const ComboItem& item : items)
        total += item.lineTotal();
    const QString totalText = twoDecimals(total);
    if (fields.netTotal != totalText)
        fields.netTotal = totalText;
    const double margin = comboPrice(fields.margin).value_or(0.0);
    const double sale = comboPrice(fields.sale).value_or(0.0);
    if (source == ComboSource::Sale) {
        // Avoids dividing by a zero total; the margin text then stays as it was.
        if (total > 0)
            fields.margin = twoDecimals((sale - total) / total * 100);
        return;
    }
    fields.sale = twoDecimals(total + total * margin / 100);
}

void mergeComboItem(QList<ComboItem>& items, const ComboItem& item, std::optional<int> index)
{
    if (index) {
        // An index outside the list drops the item without adding it.
        if (*index >= 0 && *index < items.size())
            items[*index] = item;
        return;
    }
    for (ComboItem& line : items) {
        // The new line replaces the old one and quantities aren't summed: 3 merged onto 2 gives 3.
        // Two absent ids also compare equal, so lines without a batch id replace each other.
        if (line.stock.id == item.stock.id) {
            line = item;
            return;
        }
    }
    items.append(item);
}

QList<Product> comboCandidates(const QList<Product>& products)
{
    QList<Product> out;
    for (const Product& product : products) {
        // A product without a type counts as no combo and stays in the list.
        if (product.productType.value_or(QString()) != QLatin1String("combo"))
            out.append(product);
    }
    return out;
}

QList<ComboSearchEntry> comboSearchEntries(const QList<Product>& products, const QString& query)
{
    const QString q = query.toLower().trimmed();
    QList<ComboSearchEntry> out;
    for (int p = 0; p < products.size(); ++p) {
        const Product& product = products.at(p);
        const QString name = product.productName.value_or(QString()).toLower();
        if (product.productType.value_or(QString()) == QLatin1String("variant")) {
            bool headed = false;
            const QList<Stock> stocks = product.stocks.value_or(QList<Stock>());
            for (int s = 0; s < stocks.size(); ++s) {
                // Name and variant are searched as one text, so "shirt r" finds "shirt red".
                const QString key = name + QLatin1Char(' ') + stocks.at(s).variantName.value_or(QString()).toLower();
                if (!q.isEmpty() && !key.contains(q))
                    continue;
                // The heading waits for the first matching batch, so a variant product with no
                // match, or with no batches, adds no entry at all.
                if (!headed) {
                    out.append({ ComboSearchEntry::Kind::Heading, p });
                    headed = true;
                }
                out.append({ ComboSearchEntry::Kind::Variant, p, s });
            }
        } else if (q.isEmpty() || name.contains(q)) {
            out.append({ ComboSearchEntry::Kind::Single, p });
        }
    }
    return out;
}

QString comboItemTitle(const ComboItem& item)
{
    // Any type but "single", an absent one included, takes the form with the variant in brackets,
    // such as "Shirt (n/a)".
    if (item.product.productType.value_or(QString()) == QLatin1String("single"))
        return item.product.productName.value_or(QStringLiteral("n/a"));
    return item.product.productName.value_or(QString()) + QStringLiteral(" (")
        + item.stock.variantName.value_or(QStringLiteral("n/a")) + QLatin1Char(')');
}

QString comboChoiceText(const Product& product, const Stock* stock)
{
    const QString name = product.productName.value_or(QString());
    if (product.productType.value_or(QString()) == QLatin1String("variant") && stock)
        return name + QStringLiteral(" - ") + stock->variantName.value_or(QString());
    return name;
}

QString comboUnitText(const Product& product)
{
    if (product.unit && product.unit->unitName)
        return *product.unit->unitName;
    return QStringLiteral("Pcs");
}

} // namespace orvella::products
