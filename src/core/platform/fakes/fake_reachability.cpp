/*
 * Tracks the current state apart from the last one reported, so check() can announce a silent
 * change once.
 */
#include "core/platform/fakes/fake_reachability.h"

namespace orvella::fakes {

QCoro::Task<bool> FakeReachability::check()
{
    ++m_checks;
    if (m_online != m_lastReported) {
        m_lastReported = m_online;
        Q_EMIT onlineChanged(m_online);
    }
    co_return m_online;
}

void FakeReachability::setOnline(bool online)
{
    m_online = online;
    // After setOnlineSilently(false) from a reported true, setOnline(true) emits nothing, as
    // listeners still hold true.
    if (online == m_lastReported)
        return;
    m_lastReported = online;
    Q_EMIT onlineChanged(online);
}

void FakeReachability::emitStatus(bool online)
{
    m_online = online;
    m_lastReported = online;
    Q_EMIT onlineChanged(online);
}

} // namespace orvella::fakes
