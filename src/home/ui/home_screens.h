#pragma once

#include "core/runtime/core_fwd.h"
#include "home/ui/home_hooks.h"

class QWidget;

// The screens the composition root places: the home view (the shell's first section, and what
// sign-in, a stored session and the first business profile lead to) and the dashboard (also
// opened from the settings hub).
namespace orvella::home {

QWidget* makeHome(AppContext& context, HomeHooks hooks);
QWidget* makeDashboardScreen(AppContext& context);

} // namespace orvella::home
