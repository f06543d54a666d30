#pragma once

#include "core/widgets/turning_widget.h"

#include <QColor>

namespace orvella::products {

// A small turning arc: the loading indicator of the product and stock screens and the
// refresh button's "working" look. It turns only while shown.
class ProductSpinner final : public TurningWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductSpinner)
public:
    explicit ProductSpinner(int size, QColor color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

// A page with a spinner in its middle.
QWidget* spinnerPage(const QString& objectName, QWidget* parent = nullptr);

} // namespace orvella::products
