#pragma once

#include "core/runtime/core_fwd.h"

#include <QCoroTask>

#include <chrono>

namespace orvella::printing {

// Waits at least duration on clock's time (a timer that fires a little early is waited out).
// Ends early, without an error, when the clock goes away. precise: on a precise timer (paced
// writes), which fires on time rather than a few per cent early.
QCoro::Task<void> sleepFor(Clock& clock, std::chrono::milliseconds duration, bool precise = false);

// Runs task and completes with true when it ended within limit on clock's time (its error, if
// it failed, is thrown), or with false as soon as the limit passes first. A task left behind
// runs on by itself; its late result or error is dropped.
QCoro::Task<bool> finishesWithin(QCoro::Task<void> task, Clock& clock, std::chrono::milliseconds limit);

} // namespace orvella::printing
