#include "core/widgets/turning_widget.h"

#include <QVariantAnimation>

namespace orvella {

TurningWidget::TurningWidget(std::chrono::milliseconds period, QWidget* parent)
    : QWidget(parent)
    , m_turn(new QVariantAnimation(this))
{
    m_turn->setStartValue(0.0);
    m_turn->setEndValue(360.0);
    m_turn->setDuration(int(period.count()));
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_angle = value.toReal();
        update();
    });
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
