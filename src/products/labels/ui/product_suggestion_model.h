#pragma once

#include "products/labels/logic/label_search.h"
#include "products/logic/product.h"

#include <QAbstractListModel>
#include <QList>

namespace orvella::products::labels {

// The products the label search offers for the text typed so far.
class ProductSuggestionModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductSuggestionModel)
public:
    enum Role { CodeLineRole = Qt::UserRole + 1, BatchLinesRole };

    ProductSuggestionModel(SuggestionTexts texts, QObject* parent = nullptr);

    void setProducts(const QList<Product>& products);
    // Offers the products that match typed (see matchingProducts).
    void setFilter(const QString& typed);

    const Product& product(int row) const { return m_products.at(m_matches.at(row)); }
    const SuggestionTexts& texts() const { return m_texts; }

    int rowCount(const QModelIndex& parent = {}) const override;
    // DisplayRole the name, CodeLineRole "Code: …", BatchLinesRole the batch lines as texts.
    QVariant data(const QModelIndex& index, int role) const override;

private:
    SuggestionTexts m_texts;
    QList<Product> m_products;
    QList<int> m_matches;
    QString m_typed;
};

} // namespace orvella::products::labels
