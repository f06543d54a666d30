#pragma once

#include "core/platform/reachability.h"

namespace orvella::fakes {

// Reachability that a test sets. check() answers the set state, counts the calls, and like the
// real one emits onlineChanged when its answer differs from the last state.
class FakeReachability final : public Reachability
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeReachability)
public:
    using Reachability::Reachability;

    bool isOnline() const override { return m_online; }
    QCoro::Task<bool> check() override;
    void setProbeTarget(const QUrl& server) override { probeTarget = server; }

    // Sets the state; emits onlineChanged only when it changes.
    void setOnline(bool online);
    // What the next checks answer, without telling anyone (a change the stream has not seen).
    void setOnlineSilently(bool online) { m_online = online; }
    // One event of the status stream, sent even when it repeats the current state.
    void emitStatus(bool online);

    int checkCount() const { return m_checks; }
    QUrl probeTarget;

private:
    bool m_online = true;
    bool m_lastReported = true;
    int m_checks = 0;
};

} // namespace orvella::fakes
