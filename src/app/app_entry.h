#pragma once

#include "core/runtime/core_fwd.h"

#include <QtGlobal>

class QMainWindow;
class QWidget;

// The library's one entry routine. The host calls it once, on the first turn of the event
// loop, with the window it owns, the view that the library fills, and the plug-in registry
// through which the library reaches every native service.
extern "C" Q_DECL_EXPORT void orvellaAppMain(QMainWindow* window, QWidget* contentView,
                                             orvella::PluginRegistry* registry);
