#pragma once

#include "products/logic/product.h"

#include <QList>
#include <QString>

#include <vector>

namespace orvella::products {

// The product list prepared for searching by name or code on every keystroke: each product's
// "productName" and "productCode" lower-cased once (a missing one as the empty text), so that
// a search is a plain substring test over the prepared texts.
class ProductSearchIndex final {
public:
    ProductSearchIndex() = default;
    explicit ProductSearchIndex(QList<Product> products);

    const QList<Product>& products() const { return m_products; }
    qsizetype size() const { return m_products.size(); }
    const Product& at(qsizetype row) const { return m_products.at(row); }

    // Whether the product at row matches a query that is already lower-cased: the empty query
    // matches every product; otherwise its name, or else its code, contains the query.
    bool matches(qsizetype row, const QString& lowerQuery) const;

    // The rows that match, in list order.
    std::vector<int> search(const QString& lowerQuery) const;

    // The product list's query: the search text lower-cased, blanks kept.
    static QString listQuery(const QString& searchText) { return searchText.toLower(); }
    // The stock screens' query: lower-cased and trimmed at both ends.
    static QString stockQuery(const QString& searchText) { return searchText.toLower().trimmed(); }

private:
    QList<Product> m_products;
    QStringList m_names;
    QStringList m_codes;
};

} // namespace orvella::products
