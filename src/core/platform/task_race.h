#pragma once

#include <QObject>

#include <exception>

namespace orvella {

// The meeting point of a task and its time limit: whichever comes first ends the wait and
// emits over() once; what comes second is dropped. The task's side calls finish (with its
// error when it failed), the limit's side expire.
class TaskRace : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskRace)
public:
    using QObject::QObject;

    void finish(std::exception_ptr failure);
    void expire();

    bool isOver() const { return m_over; }
    // Whether the task ended first.
    bool finished() const { return m_finished; }
    std::exception_ptr error() const { return m_error; }

Q_SIGNALS:
    void over();

private:
    bool m_over = false;
    bool m_finished = false;
    std::exception_ptr m_error;
};

} // namespace orvella
