#pragma once

#include "pos/logic/pos_pricing.h"
#include "products/logic/product.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace orvella::pos {

// The two price sorts of the catalogue, by their fixed values (never translated).
inline constexpr char kLowToHighValue[] = "Low to high Price";
inline constexpr char kHighToLowValue[] = "High to Low Price";

// What the catalogue is narrowed and ordered by.
struct CatalogueQuery
{
    QString search; // as typed; lower-cased and trimmed here
    std::optional<qint64> categoryId; // none: every category
    std::optional<QString> priceFilter; // kLowToHighValue, kHighToLowValue or none
    CustomerType customerType; // whose prices the sort compares
};

// The product list of the catalogue with what its filter needs ready: each product's name, code
// and manufacturer in lower case, the products per category and the position of each id. Built
// once per product list, so that a keystroke only compares texts.
class CatalogueIndex final
{
public:
    CatalogueIndex() = default;
    explicit CatalogueIndex(QList<products::Product> products);

    const QList<products::Product>& products() const { return m_products; }
    qsizetype size() const { return m_products.size(); }
    bool isEmpty() const { return m_products.isEmpty(); }

    // Positions of the products that pass the query, in list order or by effective price (the
    // first batch, the query's customer; equal prices keep list order).
    std::vector<int> filter(const CatalogueQuery& query) const;

    // How many products of the list have that category id.
    int countInCategory(qint64 categoryId) const { return m_perCategory.value(categoryId); }
    // The position of the first product with that id, or -1.
    int positionOf(qint64 productId) const { return m_byId.value(productId, -1); }

private:
    struct Keys
    {
        QString name;
        QString code;
        QString manufacturer;
        bool hasName = false;
        bool hasCode = false;
        bool hasManufacturer = false;
    };

    QList<products::Product> m_products;
    std::vector<Keys> m_keys;
    QHash<qint64, int> m_perCategory;
    QHash<qint64, int> m_byId;
};

} // namespace orvella::pos
