#pragma once

#include <QString>

class QWidget;

namespace orvella::ui {

// The floating success or error snack bar, shown in the SnackBarHost of context's window.
class TolvaneCustomSnackBar final
{
public:
    // Returns at once; never throws. Does nothing when context is null or has no host (the
    // screen has been closed). Replaces the snack bar that is showing; lasts 3 seconds.
    static void show(const QWidget* context, bool success, const QString& message) noexcept;
};

} // namespace orvella::ui
