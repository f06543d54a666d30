/*
 * Builds a card that leans while it is dragged and springs back when let go. _drag holds the lean:
 * mouse moves change it through panUpdate and the spring animation through its steps, and each
 * change is followed by apply(), which works out border, shadows and transform from it. The
 * fade-in runs on its own and touches only the opacity of the same effect.
 */
#include "core/widgets/permit_deny_widget.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/rounded_card.h"
#include "core/widgets/svg_picture.h"
#include "core/widgets/tilt_effect.h"
#include "core/widgets/widget_colors.h"
#include "core/widgets/widget_resources.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace orvella {

namespace wc = widget_colors;

namespace {
// The card's drop shadow reaches 15 + 25 below it; leave that much room all round.
const QMargins kShadowRoom(40, 30, 40, 50);

// The first control point lies on the time axis and the second on the end point, so the curve
// starts slowly and is fastest at the end.
QEasingCurve easeIn()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
    return curve;
}
} // namespace

PermitDenyWidget::PermitDenyWidget(QWidget* parent)
    : QWidget(parent), _card(new RoundedCard(this)), _effect(new TiltEffect(this)),
      _fadeIn(new QVariantAnimation(this)), _springBack(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("permitDenyWidget"));
    auto* outer = ui::column(this, {24, 24, 24, 24});
    outer->addStretch(1);
    outer->addWidget(_card, 0, Qt::AlignHCenter);
    outer->addStretch(1);

    _card->setObjectName(QStringLiteral("permitDenyCard"));
    _card->setContentsMargins(28, 28, 28, 28);
    _card->setShadowRoom(kShadowRoom);
    _card->setRadius(20);
    _card->setGradient({{0.0, Qt::white}, {1.0, wc::withAlpha(QColor(0xFFE1E4EA), 0.9)}});
    _card->setCursor(Qt::OpenHandCursor);
    // A widget has room for one graphics effect, so the fade and the tilt share this one. The card
    // takes ownership of it.
    _card->setGraphicsEffect(_effect);

    auto* column = ui::column(_card, {0, 0, 0, 0}, 0);
    auto* picture = new SvgPicture(widget_resources::path(QStringLiteral("empty_image.svg")),
                                   QSize(320, 260), _card);
    picture->setFixedSize(320, 260);
    picture->setCornerRadius(16);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(20);

    auto* title = new QLabel(QStringLiteral("You don't have the necessary permissions."), _card);
    title->setObjectName(QStringLiteral("permitDenyTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    title->setFont(wc::font(22, 700));
    title->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    auto* textShadow = new QGraphicsDropShadowEffect(title);
    textShadow->setColor(QColor(0, 0, 0, 26));
    textShadow->setOffset(0, 1);
    textShadow->setBlurRadius(2);
    title->setGraphicsEffect(textShadow);
    title->setMaximumWidth(320);
    column->addWidget(title);
    column->addSpacing(12);

    auto* line = new QLabel(QStringLiteral("Please contact your administrator to request access."),
                            _card);
    line->setObjectName(QStringLiteral("permitDenyLine"));
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    line->setMaximumWidth(320);
    line->setFont(wc::font(14, 500));
    line->setStyleSheet(QStringLiteral("color: rgba(0, 0, 0, 153); background: transparent;"));
    column->addWidget(line);

    _fadeIn->setDuration(600);
    _fadeIn->setStartValue(0.0);
    _fadeIn->setEndValue(1.0);
    _fadeIn->setEasingCurve(easeIn());
    connect(_fadeIn, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { _effect->setOpacity(v.toReal()); });
    // Keeps the card invisible from the start, whenever the animation's first step comes.
    _effect->setOpacity(0);
    _fadeIn->start();

    _springBack->setDuration(400);
    _springBack->setStartValue(0.0);
    _springBack->setEndValue(1.0);
    // This curve runs past 1 before it settles, which makes the wobble: at t = 1.1 a drag that
    // began at (100, 0) stands at (-10, 0), a slight lean to the other side.
    QEasingCurve elastic(QEasingCurve::OutElastic);
    elastic.setAmplitude(1.0);
    elastic.setPeriod(0.4);
    _springBack->setEasingCurve(elastic);
    connect(_springBack, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const qreal t = v.toReal();
        _drag = _springFrom * (1 - t);
        apply();
    });
    // Ends on an exact zero, as the smallest remainder would give an intensity above 0 and keep
    // the border and glow. stop() does not emit finished, so a spring-back caught by a new drag
    // keeps its offset.
    connect(_springBack, &QVariantAnimation::finished, this, [this] {
        _drag = QPointF();
        apply();
    });
    // Gives the card its resting border, shadow and transform before any drag.
    apply();
}

bool PermitDenyWidget::isSpringingBack() const
{
    return _springBack->state() == QAbstractAnimation::Running;
}

qreal PermitDenyWidget::cardOpacity() const
{
    return _effect->opacity();
}

void PermitDenyWidget::panUpdate(QPointF delta)
{
    // A running animation would overwrite _drag at its next step; the new drag goes on from the
    // offset reached so far.
    if (isSpringingBack())
        _springBack->stop();
    // The sum is limited, not the step, and what goes over is lost: 90 + 30 gives 100, and a step
    // of -10 then leads straight back to 90.
    _drag = QPointF(std::clamp(_drag.x() + delta.x(), -100.0, 100.0),
                    std::clamp(_drag.y() + delta.y(), -100.0, 100.0));
    apply();
}

void PermitDenyWidget::panEnd()
{
    // Each animation step is worked out from this fixed start, since _drag itself changes on the
    // way.
    _springFrom = _drag;
    // start() does nothing on a running animation, so a second call needs the stop to begin again
    // from t = 0.
    _springBack->stop();
    _springBack->start();
}

void PermitDenyWidget::apply()
{
    const PermitDenyTilt t = tilt();
    const QColor glow = wc::withAlpha(wc::kPrimary, t.glowOpacity);
    _card->setBorder(glow, t.borderWidth);
    QList<BoxShadow> shadows{BoxShadow{QColor(0, 0, 0, 38), 25, 0, QPointF(0, 15)}};
    // At rest only the dark shadow is left. A drag of (50, 0) has intensity 0.25 and adds a glow
    // of opacity 0.1.
    if (t.intensity > 0)
        shadows.append(BoxShadow{glow, 30, 5, QPointF()});
    _card->setShadows(shadows);
    _effect->setTransform(t.transform(_card->boxRect().center()));
}

void PermitDenyWidget::mousePressEvent(QMouseEvent* event)
{
    // Both the card's geometry and the event position are in this widget's coordinates. The press
    // gets here only if the widgets under the pointer leave it unhandled.
    if (event->button() == Qt::LeftButton && _card->geometry().contains(event->position().toPoint())) {
        _dragging = true;
        _lastMouse = event->position();
        _card->setCursor(Qt::ClosedHandCursor);
    }
    QWidget::mousePressEvent(event);
}

void PermitDenyWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (_dragging) {
        // panUpdate adds up steps, so it is given the distance since the last event and not since
        // the press.
        panUpdate(event->position() - _lastMouse);
        _lastMouse = event->position();
    }
    QWidget::mouseMoveEvent(event);
}

void PermitDenyWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go of another button leaves the drag running.
    if (_dragging && event->button() == Qt::LeftButton) {
        _dragging = false;
        _card->setCursor(Qt::OpenHandCursor);
        panEnd();
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace orvella
