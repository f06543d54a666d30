/*
 * Filters the product list into rows for the suggestion view. The matches are positions in the
 * product list, not copies, so a new list or a new filter text recomputes them inside a model
 * reset; positions from an old list could point at the wrong product or past the end. A reset also
 * drops the view's highlight.
 */
#include "products/labels/ui/product_suggestion_model.h"

#include "core/session/session.h"

#include <QStringList>

namespace orvella::products::labels {

ProductSuggestionModel::ProductSuggestionModel(SuggestionTexts texts, QObject* parent)
    : QAbstractListModel(parent)
    , m_texts(std::move(texts))
{
}

void ProductSuggestionModel::setProducts(const QList<Product>& products)
{
    beginResetModel();
    m_products = products;
    m_matches = matchingProducts(m_products, m_typed);
    endResetModel();
}

void ProductSuggestionModel::setFilter(const QString& typed)
{
    beginResetModel();
    m_typed = typed;
    m_matches = matchingProducts(m_products, m_typed);
    endResetModel();
}

int ProductSuggestionModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_matches.size());
}

QVariant ProductSuggestionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_matches.size())
        return {};
    const Product& p = product(index.row());
    switch (role) {
    case Qt::DisplayRole: return suggestionName(p);
    case CodeLineRole: return suggestionCodeLine(p, m_texts);
    case BatchLinesRole: {
        QStringList lines;
        for (const SuggestionBatchLine& line : suggestionBatchLines(p, m_texts, orvella::currency()))
            lines << line.text + QStringLiteral(" | ") + line.price;
        return lines;
    }
    default: return {};
    }
}

} // namespace orvella::products::labels
