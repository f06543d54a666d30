#pragma once

#include <QString>

namespace orvella::crud {

// The global loading overlay as logic sees it: busy with a status text, dismissed, or one of
// its notices (toasts). The composition root gives one bound to the real overlay; tests give
// a recording one.
class LoadingOverlayPort {
public:
    virtual ~LoadingOverlayPort() = default;

    virtual void showBusy(const QString& status) = 0;
    virtual void dismissBusy() = 0;
    virtual void showOverlayNotice(bool success, const QString& text) = 0;
};

} // namespace orvella::crud
