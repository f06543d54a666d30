/*
 * Relays a subclass's protected notifyListeners() call as the public changed() signal.
 */
#include "core/state/notifier.h"

namespace orvella::state {

Notifier::Notifier(QObject* parent)
    : QObject(parent)
{
}

Notifier::~Notifier() = default;

void Notifier::notifyListeners()
{
    emit changed();
}

} // namespace orvella::state
