#pragma once

#include "products/logic/product.h"

#include <QList>
#include <QString>

namespace orvella::products::labels {

// The positions in products of those the search offers for typed: the products whose name,
// in lower case, starts with the typed text in lower case; every product for an empty text.
// A product without a name is offered only then.
QList<int> matchingProducts(const QList<Product>& products, const QString& typed);

// The texts of one suggestion. The captions come in the user's language.
struct SuggestionTexts
{
    QString code = QStringLiteral("Code");
    QString batch = QStringLiteral("Batch");
    QString inStock = QStringLiteral("In Stock");
    QString outOfStock = QStringLiteral("Out Of Stock");
};

// One stock line of a suggestion: "Batch: <no>, In Stock: <stock>" or "Batch: <no>, Out Of
// Stock", and the sale price with the currency symbol before it.
struct SuggestionBatchLine
{
    QString text;
    bool outOfStock = false;
    QString price;
};

// "n/a" for a product without a name.
QString suggestionName(const Product& product);
// "Code: <code>", "0" for a product without one.
QString suggestionCodeLine(const Product& product, const SuggestionTexts& texts);
QList<SuggestionBatchLine> suggestionBatchLines(const Product& product, const SuggestionTexts& texts,
                                                const QString& currency);

} // namespace orvella::products::labels
