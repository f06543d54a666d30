/*
 * Keeps two lower-cased text lists parallel to the product list, so one row number means the same
 * product in all three, and answers a query by scanning them.
 */
#include "products/stock/logic/product_search.h"

namespace orvella::products {

ProductSearchIndex::ProductSearchIndex(QList<Product> products)
    : m_products(std::move(products))
{
    m_names.reserve(m_products.size());
    m_codes.reserve(m_products.size());
    for (const Product& product : std::as_const(m_products)) {
        m_names.append(product.productName ? product.productName->toLower() : QString());
        // A missing field still gets its empty entry: skipping it would shift every later row onto
        // another product's text.
        m_codes.append(product.productCode ? product.productCode->toLower() : QString());
    }
}

bool ProductSearchIndex::matches(qsizetype row, const QString& lowerQuery) const
{
    return lowerQuery.isEmpty() || m_names.at(row).contains(lowerQuery)
        || m_codes.at(row).contains(lowerQuery);
}

std::vector<int> ProductSearchIndex::search(const QString& lowerQuery) const
{
    std::vector<int> rows;
    rows.reserve(std::size_t(m_products.size()));
    for (qsizetype row = 0; row < m_products.size(); ++row) {
        if (matches(row, lowerQuery))
            rows.push_back(int(row));
    }
    return rows;
}

} // namespace orvella::products
