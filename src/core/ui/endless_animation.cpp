/*
 * Builds a looping value animation that the caller has to start.
 */
#include "core/ui/endless_animation.h"

#include <QVariantAnimation>

namespace orvella::ui {

QVariantAnimation* endlessAnimation(QObject* owner, const QVariant& from, const QVariant& to, int durationMs,
                                    std::function<void(const QVariant&)> step)
{
    auto* animation = new QVariantAnimation(owner);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(durationMs);
    // A loop count of -1 repeats until the animation is stopped.
    animation->setLoopCount(-1);
    // With owner as the context, the connection ends when owner is destroyed.
    QObject::connect(animation, &QVariantAnimation::valueChanged, owner, std::move(step));
    return animation;
}

} // namespace orvella::ui
