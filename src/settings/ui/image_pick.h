#pragma once

#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace orvella::settings {

// Asks for a picture: the Gallery/Camera sheet under title over context's window, then the
// image picker service (the desktop has one picker for both). The chosen file, or nothing when
// the sheet was closed, the picker cancelled or there is no picker.
QCoro::Task<std::optional<QString>> pickImage(QWidget* context, AppContext& app, QString title);

} // namespace orvella::settings
