#pragma once

#include "core/runtime/core_fwd.h"
#include "products/labels/logic/selected_product.h"

#include <QList>
#include <QWidget>

class QLineEdit;
class QStackedLayout;
class QVBoxLayout;

namespace orvella::products::labels {

// The generator's table of picked rows ("labelRowsTable"): "Name", "Quantity" and "Actions",
// a row per label row with the product's name and code, its quantity field (digits only,
// "labelQuantity") and a red delete button ("labelRemoveRow"). Without rows it shows "No Item
// Selected" ("labelNoItems").
class LabelRowsTable final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LabelRowsTable)
public:
    LabelRowsTable(const S& s, QWidget* parent = nullptr);

    // Shows rows afresh, each quantity field holding its row's quantity.
    void setRows(const QList<SelectedProduct>& rows);
    // Shows a row's new quantity in its field.
    void showQuantity(int row, double quantity);
    QList<QLineEdit*> quantityFields() const { return m_fields; }

Q_SIGNALS:
    // The user changed a row's quantity field.
    void quantityEdited(int row, const QString& text);
    void removeRequested(int row);

private:
    QWidget* rowWidget(const SelectedProduct& row, int index);

    QStackedLayout* m_stack = nullptr;
    QWidget* m_rowsHolder = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QList<QLineEdit*> m_fields;
};

} // namespace orvella::products::labels
