#pragma once

#include <QtGlobal>

namespace orvella::ui {

// Runs Init, a function around Q_INIT_RESOURCE (which must stand outside every namespace), the
// first time it is asked for and never again; safe to call many times, from any thread.
template <void (*Init)()> void registerResourcesOnce()
{
    static const bool registered = (Init(), true);
    Q_UNUSED(registered);
}

} // namespace orvella::ui
