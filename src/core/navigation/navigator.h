#pragma once

#include "core/navigation/navigator_observer.h"
#include "core/navigation/route.h"
#include "core/navigation/route_settings.h"

#include <QCoroTask>
#include <QHash>
#include <QStackedWidget>
#include <QString>
#include <QStringList>

#include <any>
#include <functional>
#include <memory>
#include <vector>

namespace orvella::navigation {

class NavigatorKey;

// Makes a new page for a named route; the navigator takes ownership of it.
using RouteBuilder = std::function<QWidget*(const RouteSettings&)>;
using RouteTable = QHash<QString, RouteBuilder>;
// Answers true for the route where removal stops (that route and those below it stay).
using RoutePredicate = std::function<bool(const Route&)>;

// A stack of pages shown one at a time: the application's root navigator and the main shell's
// nested one. Named routes come from the route table and match exactly (case and spaces
// included). Pages opened with RouteSettings::fadeIn fade in over 300 ms; the page is current
// at once. Every other page shows at once.
//
// Every push returns the result the route is later popped with: co_await it for pick modes
// (empty std::any when the route was removed or replaced instead), or drop it.
class Navigator final : public QStackedWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Navigator)

public:
    explicit Navigator(QWidget* parent = nullptr);
    explicit Navigator(RouteTable routes, QWidget* parent = nullptr);
    ~Navigator() override;

    void setRoutes(RouteTable routes);
    bool hasRoute(const QString& name) const;
    // Lets a key find this navigator while it exists.
    void setKey(NavigatorKey& key);

    void setObservers(std::vector<std::shared_ptr<NavigatorObserver>> observers);
    void addObserver(std::shared_ptr<NavigatorObserver> observer);

    // Fade of pages opened with RouteSettings::fadeIn; 0 shows them at once.
    void setFadeDuration(int milliseconds) { m_fadeMs = milliseconds; }
    int fadeDuration() const noexcept { return m_fadeMs; }

    // By name: UnknownRouteError when the name is not in the table. By page: the navigator
    // takes ownership of the page.
    QCoro::Task<std::any> push(const QString& name, std::any arguments = {});
    QCoro::Task<std::any> push(QWidget* page, RouteSettings settings = {});
    // Puts a new route in place of the top one (which completes empty).
    QCoro::Task<std::any> pushReplacement(const QString& name, std::any arguments = {});
    QCoro::Task<std::any> pushReplacement(QWidget* page, RouteSettings settings = {});
    // Pushes, then removes the routes below it, top down, until keep answers true.
    QCoro::Task<std::any> pushAndRemoveUntil(const QString& name, const RoutePredicate& keep,
                                             std::any arguments = {});
    QCoro::Task<std::any> pushAndRemoveUntil(QWidget* page, const RoutePredicate& keep, RouteSettings settings = {});
    // The new route alone on the stack.
    QCoro::Task<std::any> replaceAll(const QString& name, std::any arguments = {});
    QCoro::Task<std::any> replaceAll(QWidget* page, RouteSettings settings = {});
    // The named route's page alone on the stack, opened as a page by value that fades in.
    QCoro::Task<std::any> replaceAllFadingIn(const QString& name);

    // Pops the top route with a result. The last route is never popped: false then.
    bool pop(std::any result = {});
    // A back request: the top page's guard (setPopGuard, or a page that is a PopGuard) may
    // refuse; then as pop(). True when a route was popped.
    bool maybePop(std::any result = {});
    // Pops until keep answers true for the top route (or one route is left).
    void popUntil(const RoutePredicate& keep);
    bool canPop() const noexcept { return m_routes.size() > 1; }

    // The guard consulted by maybePop() while page is on top; true lets the pop happen.
    void setPopGuard(QWidget* page, std::function<bool()> guard);

    int depth() const noexcept { return int(m_routes.size()); }
    const Route* currentRoute() const noexcept { return m_routes.empty() ? nullptr : m_routes.back().get(); }
    QWidget* currentPage() const noexcept;
    const Route* routeAt(int index) const { return m_routes.at(std::size_t(index)).get(); }
    QStringList routeNames() const;

    // The nearest navigator around widget, or null.
    static Navigator* of(const QWidget* widget);
    // Predicates: stop at the route of that name; remove everything.
    static RoutePredicate withName(const QString& name);
    static bool removeAll(const Route&) { return false; }

signals:
    // After every change of the stack (observers have been told).
    void stackChanged();

protected:
    // Tab and Backtab stay on the page on top: after its last field and button comes its
    // first again, never a control outside it (the shell's sidebar).
    bool focusNextPrevChild(bool next) override;

private:
    std::unique_ptr<Route> build(const QString& name, std::any arguments, bool byValue = false) const;
    std::unique_ptr<Route> wrap(QWidget* page, RouteSettings settings) const;
    // Pushes and shows the route and tells the observers, without announcing the new stack.
    QCoro::Task<std::any> putOnTop(std::unique_ptr<Route> route);
    QCoro::Task<std::any> pushRoute(std::unique_ptr<Route> route);
    QCoro::Task<std::any> replaceTop(std::unique_ptr<Route> route);
    QCoro::Task<std::any> pushAndRemove(std::unique_ptr<Route> route, const RoutePredicate& keep);
    void show(Route& route);
    void discard(std::unique_ptr<Route> route, std::any result);
    void fadeIn(QWidget* page);
    std::vector<std::shared_ptr<NavigatorObserver>> observersSnapshot() const { return m_observers; }

    RouteTable m_table;
    std::vector<std::unique_ptr<Route>> m_routes;
    std::vector<std::shared_ptr<NavigatorObserver>> m_observers;
    int m_fadeMs = 300;
};

} // namespace orvella::navigation
