#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>

namespace orvella::navigation {

// The after-frame task queue: work that must wait for the screen to settle (updates of the
// shell's title, the answer to a refused token). Tasks run in the order they were added, on the
// next turn of the event loop; tasks added while they run wait for the turn after. Tests pump
// it with flush().
class FrameScheduler final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrameScheduler)

public:
    explicit FrameScheduler(QObject* parent = nullptr);
    ~FrameScheduler() override;

    void addPostFrameCallback(std::function<void()> task);
    // Runs only while context exists.
    void addPostFrameCallback(const QObject* context, std::function<void()> task);

    // Runs the queued tasks now, and those they queue, until none is left. Returns how many ran.
    int flush();
    int pendingCount() const noexcept { return int(m_tasks.size()); }

    // Off: tasks wait for flush() (tests that look at the state before the frame).
    void setAutoRun(bool on);

private:
    struct Task
    {
        QPointer<const QObject> context;
        bool hasContext = false;
        std::function<void()> run;
    };
    void runRound();
    int runTasks(std::deque<Task> tasks);

    std::deque<Task> m_tasks;
    QTimer m_timer;
    bool m_autoRun = true;
};

} // namespace orvella::navigation
