#pragma once

#include "core/navigation/route_settings.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <any>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvella::navigation {

// A page on a navigator's stack with its settings and the result it is popped with.
class Route final
{
public:
    Route(RouteSettings settings, QWidget* page, bool pushedByValue);
    ~Route();
    Route(const Route&) = delete;
    Route& operator=(const Route&) = delete;

    const RouteSettings& settings() const noexcept { return m_settings; }
    const QString& name() const noexcept { return m_settings.name; }
    QWidget* page() const noexcept { return m_page.data(); }
    bool pushedByValue() const noexcept { return m_pushedByValue; }

    // Awaits the result the route is popped with; empty when it is removed or replaced.
    QCoro::Task<std::any> result() const;
    // Sets the result; waiting screens resume on the next turn of the event loop.
    void complete(std::any result);
    bool isCompleted() const noexcept;

    // A pop of this route asked through maybePop() runs the guard first; false refuses it.
    void setPopGuard(std::function<bool()> guard) { m_popGuard = std::move(guard); }
    const std::function<bool()>& popGuard() const noexcept { return m_popGuard; }

private:
    struct Completion
    {
        bool done = false;
        std::any value;
        std::vector<std::coroutine_handle<>> waiters;
    };
    // Copied freely by the coroutine machinery: it only points at the completion, which the
    // awaiting coroutine keeps alive.
    struct CompletionAwaiter
    {
        Completion* completion;
        bool await_ready() const noexcept { return completion->done; }
        void await_suspend(std::coroutine_handle<> handle) const { completion->waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };
    static QCoro::Task<std::any> awaitCompletion(std::shared_ptr<Completion> completion);

    RouteSettings m_settings;
    QPointer<QWidget> m_page;
    bool m_pushedByValue;
    std::function<bool()> m_popGuard;
    std::shared_ptr<Completion> m_completion;
};

// The typed value of a route result: empty when there is none or it has another type.
template<typename T>
std::optional<T> resultAs(const std::any& result)
{
    if (const T* value = std::any_cast<T>(&result))
        return *value;
    return std::nullopt;
}

} // namespace orvella::navigation
