/*
 * Collects callbacks in one deque and runs them in rounds driven by a zero-interval, single-shot
 * timer. Each round, whether from the timer or from flush(), swaps the deque for an empty one
 * before running it, so tasks added meanwhile gather for the next round instead of changing the
 * list being walked.
 */
#include "core/navigation/frame_scheduler.h"

#include <QLoggingCategory>

#include <exception>
#include <utility>

namespace orvella::navigation {

namespace {
Q_LOGGING_CATEGORY(lcFrames, "orvella.frames")
}

FrameScheduler::FrameScheduler(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &FrameScheduler::runRound);
}

FrameScheduler::~FrameScheduler() = default;

void FrameScheduler::addPostFrameCallback(std::function<void()> task)
{
    m_tasks.push_back({nullptr, false, std::move(task)});
    if (m_autoRun && !m_timer.isActive())
        m_timer.start();
}

void FrameScheduler::addPostFrameCallback(const QObject* context, std::function<void()> task)
{
    m_tasks.push_back({context, true, std::move(task)});
    if (m_autoRun && !m_timer.isActive())
        m_timer.start();
}

int FrameScheduler::flush()
{
    m_timer.stop();
    int ran = 0;
    // Bounded, so that a task that always queues another cannot hang a test.
    for (int round = 0; round < 1000 && !m_tasks.empty(); ++round)
        ran += runTasks(std::exchange(m_tasks, {}));
    // Something is left only when the 1000 rounds ran out; the timer then takes up the rest.
    if (!m_tasks.empty() && m_autoRun)
        m_timer.start();
    return ran;
}

void FrameScheduler::setAutoRun(bool on)
{
    m_autoRun = on;
    if (!on)
        m_timer.stop();
    else if (!m_tasks.empty())
        m_timer.start();
}

void FrameScheduler::runRound()
{
    runTasks(std::exchange(m_tasks, {}));
    if (!m_tasks.empty() && m_autoRun)
        m_timer.start();
}

int FrameScheduler::runTasks(std::deque<Task> tasks)
{
    int ran = 0;
    for (auto& task : tasks) {
        // hasContext tells a destroyed context from a task added without one, as the pointer is
        // null in both cases.
        if (task.hasContext && !task.context)
            continue;
        try {
            task.run();
        } catch (const std::exception& e) {
            // One failing task must not cost the others their turn.
            qCWarning(lcFrames) << "after-frame task failed:" << e.what();
        } catch (...) {
            qCWarning(lcFrames) << "after-frame task failed";
        }
        // A task that threw still counts as run; one skipped for its lost context does not.
        ++ran;
    }
    return ran;
}

} // namespace orvella::navigation
