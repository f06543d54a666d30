/*
 * Prepares a product list for fast searching and answers queries with positions in that list
 * instead of copies of products. The constructor fills the lower-case keys, category counts and id
 * lookup in one pass; filter then narrows by category and text and, if asked, sorts by price. Keys
 * and products share the same index, so the two lists must stay the same length and order.
 */
#include "pos/logic/catalogue_filter.h"

#include <algorithm>

namespace orvella::pos {

CatalogueIndex::CatalogueIndex(QList<products::Product> products)
    : m_products(std::move(products))
{
    m_keys.reserve(std::size_t(m_products.size()));
    m_byId.reserve(m_products.size());
    for (int i = 0; i < m_products.size(); ++i) {
        const products::Product& product = m_products.at(i);
        Keys keys;
        if (product.productName) {
            keys.name = product.productName->toLower();
            keys.hasName = true;
        }
        if (product.productCode) {
            keys.code = product.productCode->toLower();
            keys.hasCode = true;
        }
        if (product.productManufacturer) {
            keys.manufacturer = product.productManufacturer->toLower();
            keys.hasManufacturer = true;
        }
        m_keys.push_back(std::move(keys));
        if (product.categoryId)
            ++m_perCategory[*product.categoryId];
        // When an id occurs twice, the first position is kept.
        if (product.id && !m_byId.contains(*product.id))
            m_byId.insert(*product.id, i);
    }
}

std::vector<int> CatalogueIndex::filter(const CatalogueQuery& query) const
{
    const QString search = query.search.toLower().trimmed();
    std::vector<int> shown;
    shown.reserve(std::size_t(m_products.size()));
    for (int i = 0; i < int(m_keys.size()); ++i) {
        if (query.categoryId) {
            const std::optional<qint64>& category = m_products.at(i).categoryId;
            // A product without a category fails every category query.
            if (!category || *category != *query.categoryId)
                continue;
        }
        if (!search.isEmpty()) {
            const Keys& keys = m_keys[std::size_t(i)];
            const bool match = (keys.hasName && keys.name.contains(search))
                || (keys.hasCode && keys.code.contains(search))
                || (keys.hasManufacturer && keys.manufacturer.contains(search));
            if (!match)
                continue;
        }
        shown.push_back(i);
    }

    if (!query.priceFilter)
        return shown;
    const bool ascending = *query.priceFilter == QLatin1StringView(kLowToHighValue);
    // An unknown sort value leaves the matches in list order.
    if (!ascending && *query.priceFilter != QLatin1StringView(kHighToLowValue))
        return shown;
    // Prices are worked out once per match before sorting, not at each comparison. The vector is
    // indexed by product position, so entries of products filtered out stay 0 and are not read.
    std::vector<double> prices(std::size_t(m_products.size()), 0.0);
    for (int i : shown)
        prices[std::size_t(i)] = effectivePrice(m_products.at(i), nullptr, query.customerType).toDouble();
    std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) {
        // Both directions compare strictly, so equal prices count as ties and the stable sort
        // keeps their list order.
        return ascending ? prices[std::size_t(a)] < prices[std::size_t(b)] : prices[std::size_t(a)] > prices[std::size_t(b)];
    });
    return shown;
}

} // namespace orvella::pos
