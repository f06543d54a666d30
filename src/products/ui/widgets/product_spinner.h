#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace orvella::products {

// A small turning arc: the loading indicator of the product and stock screens and the
// refresh button's "working" look. It turns only while shown.
class ProductSpinner final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductSpinner)
public:
    explicit ProductSpinner(int size, QColor color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_color;
    QVariantAnimation* m_turn;
    int m_angle = 0;
};

// A page with a spinner in its middle.
QWidget* spinnerPage(const QString& objectName, QWidget* parent = nullptr);

} // namespace orvella::products
