/*
 * Settles a two-sided race; the outcome is stored before over() is emitted, so slots read final
 * values.
 */
#include "core/platform/task_race.h"

namespace orvella {

void TaskRace::finish(std::exception_ptr failure)
{
    if (m_over)
        return;
    m_over = true;
    m_finished = true;
    m_error = std::move(failure);
    Q_EMIT over();
}

void TaskRace::expire()
{
    if (m_over)
        return;
    m_over = true;
    Q_EMIT over();
}

} // namespace orvella
