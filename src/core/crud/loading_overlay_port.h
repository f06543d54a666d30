#pragma once

#include <QString>

#include <memory>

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
    // Whether the busy indicator shows (a question asked over it must take its place).
    virtual bool isBusy() const { return false; }

    // Expires when the port goes. A request that holds the port across an await (the answer
    // can arrive after the window that owned the overlay is gone) checks it before use.
    std::weak_ptr<const bool> liveness() const { return m_alive; }

private:
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

// The port while it lives, else null.
inline LoadingOverlayPort* alivePort(LoadingOverlayPort* port, const std::weak_ptr<const bool>& liveness)
{
    return port && !liveness.expired() ? port : nullptr;
}

} // namespace orvella::crud
