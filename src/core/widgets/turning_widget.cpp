/*
 * Feeds an angle from an endless animation that is started on show and stopped on hide, so a
 * hidden indicator causes no repaints. Each step stores the angle and asks for a paint, which is
 * left to the subclasses.
 */
#include "core/widgets/turning_widget.h"

#include "core/ui/endless_animation.h"

#include <QVariantAnimation>

namespace orvella {

TurningWidget::TurningWidget(std::chrono::milliseconds period, QWidget* parent)
    : QWidget(parent)
    , m_turn(ui::endlessAnimation(this, 0.0, 360.0, int(period.count()), [this](const QVariant& value) {
        m_angle = value.toReal();
        update();
    }))
{
}

TurningWidget::~TurningWidget() = default;

void TurningWidget::showEvent(QShowEvent* event)
{
    m_turn->start();
    QWidget::showEvent(event);
}

void TurningWidget::hideEvent(QHideEvent* event)
{
    m_turn->stop();
    QWidget::hideEvent(event);
}

} // namespace orvella
