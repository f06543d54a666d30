#pragma once

#include <QVariant>

#include <functional>

class QObject;
class QVariantAnimation;

namespace orvella::ui {

// An animation owned by owner that runs from `from` to `to` in durationMs and starts over at
// each end, handing every value to step. It does not start by itself (see animateWhileShown).
QVariantAnimation* endlessAnimation(QObject* owner, const QVariant& from, const QVariant& to, int durationMs,
                                    std::function<void(const QVariant&)> step);

} // namespace orvella::ui
