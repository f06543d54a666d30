#pragma once

#include "core/runtime/core_fwd.h"

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace orvella::products::labels {

class ProductSuggestionModel;

// Draws one suggestion: the product's 40 x 40 picture (a placeholder while it has none), its
// name, its code and a line per batch, the stock in green or "Out Of Stock" in red, and the
// batch's price at the line's right end.
class ProductSuggestionDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductSuggestionDelegate)
public:
    ProductSuggestionDelegate(const ProductSuggestionModel& model, PictureCache& pictures, QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const ProductSuggestionModel& m_model;
    PictureCache& m_pictures;
    QAbstractItemView* m_view;
};

} // namespace orvella::products::labels
