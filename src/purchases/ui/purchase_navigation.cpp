/*
 * Moves a purchase widget to another page by finding the right navigator or shell among its
 * ancestors. The first two functions push a page, either a ready widget or a route looked up by
 * name, and the third goes back to Home. No state is kept between calls; the result depends on
 * where the starting widget sits in the widget tree.
 */
#include "purchases/ui/purchase_navigation.h"

#include "core/navigation/main_home_controller.h"
#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "core/shell/pos_main_shell.h"

#include <QPointer>
#include <QWidget>

namespace orvella::purchases {

// Nothing waits for the pushed page's result. Without a navigator nobody would own page, so it is
// deleted here and the caller must not use it afterwards.
void openPage(QWidget* from, QWidget* page, const QString& title)
{
    if (auto* navigator = navigation::Navigator::of(from)) {
        [[maybe_unused]] auto pushed = navigator->push(page, navigation::RouteSettings { title, {} });
    } else {
        delete page;
    }
}

QCoro::Task<std::any> pushNamedRoute(QWidget* from, QString name, std::any arguments)
{
    navigation::Navigator* target = nullptr;
    for (QWidget* at = from; at && !target; at = at->parentWidget()) {
        auto* navigator = navigation::Navigator::of(at);
        if (!navigator)
            break;
        if (navigator->hasRoute(name))
            target = navigator;
        // The loop step then moves to this navigator's parent, so the next lookup finds an
        // enclosing navigator instead of the same one.
        at = navigator;
    }
    if (!target) {
        AppContext* context = AppContext::of(from);
        if (context && context->rootNavigator && context->rootNavigator->hasRoute(name))
            target = context->rootNavigator;
    }
    if (!target)
        co_return std::any();
    auto pushed = target->push(name, std::move(arguments));
    std::any result = co_await pushed;
    co_return result;
}

void goHome(QWidget* from)
{
    for (QWidget* at = from; at; at = at->parentWidget()) {
        if (auto* shell = qobject_cast<PosMainShell*>(at)) {
            shell->onSelectItem(0, navigation::MainHomeController::defaultTitle());
            return;
        }
    }
    // The predicate accepts no route, so popping does not stop at a page in between.
    if (auto* navigator = navigation::Navigator::of(from))
        navigator->popUntil([](const navigation::Route&) { return false; });
}

} // namespace orvella::purchases
