/*
 * Runs a stack of routes whose pages live in a QStackedWidget. Names become routes in build() and
 * ready pages in wrap(); pushRoute(), replaceTop() or pushAndRemove() then puts the route on top,
 * and show() makes its page current. When a route leaves, the stack changes first, observers are
 * told next, discard() then completes the route and lets its page go, and stackChanged comes last.
 */
#include "core/navigation/navigator.h"

#include "core/navigation/leftover_click_guard.h"
#include "core/navigation/navigator_key.h"
#include "core/navigation/pop_guard.h"
#include "core/navigation/unknown_route_error.h"

#include <QGraphicsOpacityEffect>
#include <QMetaObject>
#include <QPointer>
#include <QPropertyAnimation>

#include <stdexcept>
#include <utility>

namespace orvella::navigation {

Navigator::Navigator(QWidget* parent)
    : QStackedWidget(parent)
{
}

Navigator::Navigator(RouteTable routes, QWidget* parent)
    : QStackedWidget(parent)
    , m_table(std::move(routes))
{
}

Navigator::~Navigator()
{
    // Pages go with the widget tree; routes complete empty so that awaiting screens go on.
    auto routes = std::exchange(m_routes, {});
    // m_routes is empty by now, so any code that complete() sets going finds no routes here.
    for (auto& route : routes)
        route->complete({});
}

void Navigator::setRoutes(RouteTable routes)
{
    m_table = std::move(routes);
}

bool Navigator::hasRoute(const QString& name) const
{
    return m_table.contains(name);
}

void Navigator::setKey(NavigatorKey& key)
{
    key.m_navigator = this;
}

void Navigator::setObservers(std::vector<std::shared_ptr<NavigatorObserver>> observers)
{
    m_observers = std::move(observers);
}

void Navigator::addObserver(std::shared_ptr<NavigatorObserver> observer)
{
    m_observers.push_back(std::move(observer));
}

// Not a coroutine itself: the page is built and pushed during the call, even if the returned task
// is never awaited, and an unknown name throws here, not at co_await.
QCoro::Task<std::any> Navigator::push(const QString& name, std::any arguments)
{
    return pushRoute(build(name, std::move(arguments)));
}

QCoro::Task<std::any> Navigator::push(QWidget* page, RouteSettings settings)
{
    return pushRoute(wrap(page, std::move(settings)));
}

QCoro::Task<std::any> Navigator::pushReplacement(const QString& name, std::any arguments)
{
    return replaceTop(build(name, std::move(arguments)));
}

QCoro::Task<std::any> Navigator::pushReplacement(QWidget* page, RouteSettings settings)
{
    return replaceTop(wrap(page, std::move(settings)));
}

QCoro::Task<std::any> Navigator::pushAndRemoveUntil(const QString& name, const RoutePredicate& keep,
                                                    std::any arguments)
{
    return pushAndRemove(build(name, std::move(arguments)), keep);
}

QCoro::Task<std::any> Navigator::pushAndRemoveUntil(QWidget* page, const RoutePredicate& keep,
                                                    RouteSettings settings)
{
    return pushAndRemove(wrap(page, std::move(settings)), keep);
}

QCoro::Task<std::any> Navigator::replaceAll(const QString& name, std::any arguments)
{
    return pushAndRemove(build(name, std::move(arguments)), &Navigator::removeAll);
}

QCoro::Task<std::any> Navigator::replaceAll(QWidget* page, RouteSettings settings)
{
    return pushAndRemove(wrap(page, std::move(settings)), &Navigator::removeAll);
}

QCoro::Task<std::any> Navigator::replaceAllFadingIn(const QString& name)
{
    // The true reaches both the settings and the Route in build(); show() fades a page only when
    // both ask for it.
    return pushAndRemove(build(name, {}, true), &Navigator::removeAll);
}

bool Navigator::pop(std::any result)
{
    if (!canPop())
        return false;
    // Held here after leaving the stack, so observers can still read the route and its page until
    // discard().
    auto route = std::move(m_routes.back());
    m_routes.pop_back();
    const Route* top = currentRoute();
    if (top && top->page()) {
        setCurrentWidget(top->page());
        LeftoverClickGuard::pageShown(top->page());
    }
    // The loop walks a copy, so an observer may add or replace observers while being told.
    for (const auto& observer : observersSnapshot())
        observer->didPop(*route, top);
    discard(std::move(route), std::move(result));
    emit stackChanged();
    return true;
}

bool Navigator::maybePop(std::any result)
{
    const Route* top = currentRoute();
    if (!top)
        return false;
    if (const auto& guard = top->popGuard(); guard && !guard())
        return false;
    // Asked only when the route's own guard agreed or there is none; a null page casts to null and
    // does not refuse.
    if (auto* guarded = dynamic_cast<PopGuard*>(top->page()); guarded && !guarded->allowPop())
        return false;
    return pop(std::move(result));
}

// With routes A, B, C and a keep that answers true for A, C and B go. If keep never agrees, the
// bottom route stays all the same. Guards are not asked, since this calls pop() and not
// maybePop().
void Navigator::popUntil(const RoutePredicate& keep)
{
    while (canPop() && !keep(*currentRoute()))
        pop();
}

// The guard is stored in the page's route and goes with it; for a page that is not on the stack
// the call does nothing.
void Navigator::setPopGuard(QWidget* page, std::function<bool()> guard)
{
    for (auto& route : m_routes) {
        if (route->page() == page) {
            route->setPopGuard(std::move(guard));
            return;
        }
    }
}

QWidget* Navigator::currentPage() const noexcept
{
    const Route* top = currentRoute();
    return top ? top->page() : nullptr;
}

QStringList Navigator::routeNames() const
{
    QStringList names;
    for (const auto& route : m_routes)
        names.push_back(route->name());
    return names;
}

// The search starts at widget itself and ends at the first navigator, so a page of the nested
// navigator gets that one, not the root.
Navigator* Navigator::of(const QWidget* widget)
{
    for (auto* w = const_cast<QWidget*>(widget); w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(w))
            return navigator;
    }
    return nullptr;
}

RoutePredicate Navigator::withName(const QString& name)
{
    return [name](const Route& route) { return route.name() == name; };
}

std::unique_ptr<Route> Navigator::build(const QString& name, std::any arguments, bool byValue) const
{
    const auto it = m_table.constFind(name);
    if (it == m_table.constEnd())
        throw UnknownRouteError(name);
    // These settings are local and move into the Route after the builder has run, so a builder
    // that needs the arguments later must copy them.
    RouteSettings settings{name, std::move(arguments), byValue};
    QWidget* page = it.value()(settings);
    if (!page)
        throw std::logic_error("a route builder returned no page");
    return std::make_unique<Route>(std::move(settings), page, byValue);
}

std::unique_ptr<Route> Navigator::wrap(QWidget* page, RouteSettings settings) const
{
    if (!page)
        throw std::invalid_argument("no page to push");
    // Marked as pushed by value, so that fadeIn in the caller's settings takes effect.
    return std::make_unique<Route>(std::move(settings), page, true);
}

QCoro::Task<std::any> Navigator::putOnTop(std::unique_ptr<Route> route)
{
    // Read before the push, when it is still the old top; null for the first route.
    const Route* previous = currentRoute();
    Route& pushed = *route;
    m_routes.push_back(std::move(route));
    show(pushed);
    auto result = pushed.result();
    for (const auto& observer : observersSnapshot())
        observer->didPush(pushed, previous);
    return result;
}

QCoro::Task<std::any> Navigator::pushRoute(std::unique_ptr<Route> route)
{
    auto result = putOnTop(std::move(route));
    emit stackChanged();
    return result;
}

QCoro::Task<std::any> Navigator::replaceTop(std::unique_ptr<Route> route)
{
    // With nothing to replace this is a plain push, and observers get didPush instead of
    // didReplace.
    if (m_routes.empty())
        return pushRoute(std::move(route));
    auto old = std::move(m_routes.back());
    m_routes.pop_back();
    Route& fresh = *route;
    m_routes.push_back(std::move(route));
    // The new page is current before discard() removes the old one; otherwise QStackedWidget would
    // pick another page to show in between.
    show(fresh);
    auto result = fresh.result();
    for (const auto& observer : observersSnapshot())
        observer->didReplace(&fresh, old.get());
    discard(std::move(old), {});
    emit stackChanged();
    return result;
}

QCoro::Task<std::any> Navigator::pushAndRemove(std::unique_ptr<Route> route, const RoutePredicate& keep)
{
    auto result = putOnTop(std::move(route));

    // Remove below the new route, top down, until keep says stop.
    while (m_routes.size() > 1) {
        // The route just below the new one. With A, B, C, a pushed D and a keep that stops at A,
        // the index is 2 (C), then 1 (B), then 0 (A), which leaves A and D. keep is never asked
        // about D.
        const std::size_t index = m_routes.size() - 2;
        if (keep(*m_routes[index]))
            break;
        auto removed = std::move(m_routes[index]);
        m_routes.erase(m_routes.begin() + std::ptrdiff_t(index));
        const Route* below = index > 0 ? m_routes[index - 1].get() : nullptr;
        for (const auto& observer : observersSnapshot())
            observer->didRemove(*removed, below);
        discard(std::move(removed), {});
    }
    // One signal for the whole change: putOnTop() sends none, so listeners are not told of the
    // stack while routes are still being removed.
    emit stackChanged();
    return result;
}

void Navigator::show(Route& route)
{
    QWidget* page = route.page();
    // addWidget() makes the stack the page's parent, which is how the navigator comes to own it.
    addWidget(page);
    setCurrentWidget(page);
    LeftoverClickGuard::pageShown(page);
    if (route.pushedByValue() && route.settings().fadeIn)
        fadeIn(page);
}

void Navigator::discard(std::unique_ptr<Route> route, std::any result)
{
    route->complete(std::move(result));
    if (QWidget* page = route->page()) {
        // removeWidget() neither deletes the page nor changes its parent, so it still has to be
        // hidden and deleted.
        removeWidget(page);
        page->hide();
        // The page may be the one whose button asked for this: it goes on the next turn.
        page->deleteLater();
    }
}

void Navigator::fadeIn(QWidget* page)
{
    // A page that already has an effect keeps it and shows at once, because setting another would
    // delete the first.
    if (m_fadeMs <= 0 || page->graphicsEffect())
        return;
    auto* effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(0.0);
    page->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", page);
    animation->setObjectName(QStringLiteral("pageFadeIn"));
    animation->setDuration(m_fadeMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // The effect may be gone or replaced before the queued call below runs.
    QPointer<QGraphicsOpacityEffect> faded(effect);
    connect(animation, &QAbstractAnimation::finished, page, [page, faded] {
        // Painting through the effect costs on every frame: the faded-in page goes without it.
        QMetaObject::invokeMethod(
            page,
            [page, faded] {
                // Only this fade's own effect is taken off; one that the page was given meanwhile
                // stays.
                if (faded && page->graphicsEffect() == faded)
                    page->setGraphicsEffect(nullptr);
            },
            Qt::QueuedConnection);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace orvella::navigation
