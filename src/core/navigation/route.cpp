/*
 * Completes a route's result once and wakes the coroutines that wait for it. The completion is
 * shared between the route and its waiters, so a result can still be read after the route is
 * destroyed.
 */
#include "core/navigation/route.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>

namespace orvella::navigation {

Route::Route(RouteSettings settings, QWidget* page, bool pushedByValue)
    : m_settings(std::move(settings))
    , m_page(page)
    , m_pushedByValue(pushedByValue)
    , m_completion(std::make_shared<Completion>())
{
}

Route::~Route()
{
    // A route destroyed without a result gives its waiters an empty one, so they are not left
    // suspended. After an earlier complete() this does nothing.
    complete({});
}

QCoro::Task<std::any> Route::result() const
{
    // The static coroutine gets its own shared_ptr and never touches this route again.
    return awaitCompletion(m_completion);
}

QCoro::Task<std::any> Route::awaitCompletion(std::shared_ptr<Completion> completion)
{
    if (!completion->done)
        co_await CompletionAwaiter{completion.get()};
    co_return completion->value;
}

void Route::complete(std::any result)
{
    // The first result wins; later calls are ignored.
    if (m_completion->done)
        return;
    m_completion->done = true;
    m_completion->value = std::move(result);
    auto waiters = std::exchange(m_completion->waiters, {});
    if (waiters.empty())
        return;
    auto resume = [waiters] {
        for (auto handle : waiters)
            handle.resume();
    };
    // Never inside the pop itself: the awaiting screen goes on once the navigator is settled.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, resume, Qt::QueuedConnection);
    else
        resume();
}

bool Route::isCompleted() const noexcept
{
    return m_completion->done;
}

} // namespace orvella::navigation
