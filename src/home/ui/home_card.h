#pragma once

#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QWidget>

namespace orvella::home {

// The white card of the home screens: rounded corners, an optional border and a soft shadow
// that is blurred once per size (scrolling and hover repaint it often). The shadow is drawn in
// the widget's margin kShadowRoom; children lay out inside it.
class HomeCard : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeCard)
public:
    static constexpr int kShadowRoom = 6;

    explicit HomeCard(QWidget* parent = nullptr);

    // The margins of a card's content: padding from the box's edges, with the shadow room added.
    static constexpr QMargins inset(const QMargins& padding)
    {
        return padding + QMargins(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom);
    }

    void setRadius(qreal radius);
    void setFill(const QColor& color);
    void setBorder(const QColor& color, qreal width = 1);
    void setShadowColor(const QColor& color);
    // The box itself: the widget's rect without the shadow room.
    QRectF boxRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qreal m_radius = 16;
    QColor m_fill{Qt::white};
    QColor m_border;
    qreal m_borderWidth = 0;
    QColor m_shadow{15, 23, 42, 18};
    QPixmap m_shadowCache;
};

} // namespace orvella::home
