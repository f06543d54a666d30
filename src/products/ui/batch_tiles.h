#pragma once

#include "core/widgets/wrapping_row.h"

#include <QFrame>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

namespace orvella::products {

// One information tile of the product details and the batch sheet: a small label above a
// one-line value cut with an ellipsis; a highlighted tile has a tinted background and a bolder
// value. Its value label is named "<name>Value".
class BatchInfoTile final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BatchInfoTile)
public:
    BatchInfoTile(const QString& name, const QString& label, const QString& value, int width,
        bool highlight = false, QWidget* parent = nullptr);

    QString value() const { return m_value; }
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_value;
    QLabel* m_valueLabel;
};

// Tiles side by side, 12 apart, wrapping onto new rows; its height follows its width.
class BatchTileWrap final : public WrappingRow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BatchTileWrap)
public:
    explicit BatchTileWrap(int gap = 12, QWidget* parent = nullptr)
        : WrappingRow(gap, parent)
    {
    }

    void add(QWidget* tile) { addWidget(tile); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

} // namespace orvella::products
