#pragma once

#include <QGraphicsEffect>
#include <QTransform>

namespace orvella {

// Draws a widget through a projective transform about its centre, at an opacity.
class TiltEffect final : public QGraphicsEffect
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TiltEffect)
public:
    explicit TiltEffect(QObject* parent = nullptr);

    // In the widget's own coordinates.
    void setTransform(QTransform transform);
    void setOpacity(qreal opacity);
    qreal opacity() const { return _opacity; }

protected:
    void draw(QPainter* painter) override;

private:
    QTransform _transform;
    qreal _opacity = 1;
};

} // namespace orvella
