#pragma once

#include <QWidget>

class QVariantAnimation;

namespace orvella::pos {

// A small turning ring: the checkout button's progress while a sale is sent.
class BusyRing final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BusyRing)
public:
    explicit BusyRing(const QColor& color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_color;
    QVariantAnimation* m_turn = nullptr;
    qreal m_angle = 0;
};

} // namespace orvella::pos
