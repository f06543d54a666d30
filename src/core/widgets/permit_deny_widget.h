#pragma once

#include "core/widgets/permit_deny_tilt.h"

#include <QPointF>
#include <QWidget>

class QVariantAnimation;

namespace orvella {

class RoundedCard;
class TiltEffect;

// The permission-denied card: picture, "You don't have the necessary permissions." and
// "Please contact your administrator to request access.", centred with 24 of margin. It
// fades in over 600 ms when created; dragging it tilts it towards the pointer (with a glow
// of the primary colour) and releasing springs it back to flat in 400 ms with an elastic
// wobble.
class PermitDenyWidget final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PermitDenyWidget)
public:
    explicit PermitDenyWidget(QWidget* parent = nullptr);

    // The drag offsets, each within -100 .. 100.
    QPointF dragOffset() const { return _drag; }
    PermitDenyTilt tilt() const { return PermitDenyTilt::at(_drag.x(), _drag.y()); }
    bool isSpringingBack() const;
    qreal cardOpacity() const;
    RoundedCard* card() const { return _card; }

    // One step of a drag (what mouse moves with the button held do); stops a running
    // spring-back where it is.
    void panUpdate(QPointF delta);
    // The end of a drag: spring back to flat.
    void panEnd();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void apply();

    QPointF _drag;
    QPointF _springFrom;
    QPointF _lastMouse;
    bool _dragging = false;
    RoundedCard* _card;
    TiltEffect* _effect;
    QVariantAnimation* _fadeIn;
    QVariantAnimation* _springBack;
};

} // namespace orvella
