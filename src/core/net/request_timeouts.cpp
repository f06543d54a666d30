#include "core/net/request_timeouts.h"

#include <atomic>

namespace orvella {

namespace {

// Requests may start on any thread; the bounds are read there.
std::atomic<std::chrono::milliseconds::rep> g_read { RequestTimeouts {}.read.count() };
std::atomic<std::chrono::milliseconds::rep> g_write { RequestTimeouts {}.write.count() };

} // namespace

RequestTimeouts requestTimeouts()
{
    return { std::chrono::milliseconds(g_read.load()), std::chrono::milliseconds(g_write.load()) };
}

void setRequestTimeouts(RequestTimeouts timeouts)
{
    g_read.store(timeouts.read.count());
    g_write.store(timeouts.write.count());
}

} // namespace orvella
