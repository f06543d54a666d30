/*
 * Finds the products whose names start with a typed text and writes the lines shown for them as
 * suggestions. Matches are positions in the list that was passed in, so they hold only as long as
 * that list is unchanged. Missing names, codes and batch details get fixed texts instead.
 */
#include "products/labels/logic/label_search.h"

namespace orvella::products::labels {

QList<int> matchingProducts(const QList<Product>& products, const QString& typed)
{
    QList<int> matches;
    const QString wanted = typed.toLower();
    for (int i = 0; i < products.size(); ++i) {
        // Tested before the name is looked at, so that nameless products are listed too while
        // nothing has been typed.
        if (wanted.isEmpty()) {
            matches.append(i);
            continue;
        }
        const std::optional<QString>& name = products.at(i).productName;
        if (name && name->toLower().startsWith(wanted))
            matches.append(i);
    }
    return matches;
}

QString suggestionName(const Product& product)
{
    return product.productName.value_or(QStringLiteral("n/a"));
}

QString suggestionCodeLine(const Product& product, const SuggestionTexts& texts)
{
    return texts.code + QStringLiteral(": ") + product.productCode.value_or(QStringLiteral("0"));
}

QList<SuggestionBatchLine> suggestionBatchLines(const Product& product, const SuggestionTexts& texts,
                                                const QString& currency)
{
    QList<SuggestionBatchLine> lines;
    if (!product.stocks)
        return lines;
    for (const Stock& batch : *product.stocks) {
        SuggestionBatchLine line;
        line.text = texts.batch + QStringLiteral(": ") + batch.batchNo.value_or(QStringLiteral("n/a"));
        // A missing stock is not zero: the line then reads "In Stock: n/a" and outOfStock stays
        // false, while a recorded 0 drops the number.
        line.outOfStock = batch.productStock && batch.productStock->toDouble() == 0;
        if (line.outOfStock)
            line.text += QStringLiteral(", ") + texts.outOfStock;
        else
            line.text += QStringLiteral(", ") + texts.inStock + QStringLiteral(": ")
                + (batch.productStock ? batch.productStock->toString() : QStringLiteral("n/a"));
        line.price = currency + (batch.productSalePrice ? batch.productSalePrice->toString() : QStringLiteral("0"));
        lines.append(line);
    }
    return lines;
}

} // namespace orvella::products::labels
