#include "products/ui/product_list_hooks.h"

#include "core/navigation/navigator.h"
#include "products/ui/widgets/product_style.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace orvella::products {

namespace {

QWidget* standInPage(const QString& route)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("productStandIn-") + route);
    auto* column = new QVBoxLayout(page);
    column->addWidget(style::centredText(route, page));
    return page;
}

} // namespace

QCoro::Task<std::any> openProductRoute(
    QWidget* from, const ProductScreenHooks& hooks, QString route, std::any arguments)
{
    QPointer<navigation::Navigator> navigator = navigation::Navigator::of(from);
    if (!navigator)
        co_return std::any {};
    if (navigator->hasRoute(route)) {
        auto pushing = navigator->push(route, arguments);
        std::any result = co_await pushing;
        co_return result;
    }
    // The hooks come by reference, so they are read before the first co_await: the screen that
    // owns them may be gone when the page closes.
    QWidget* page = hooks.routePage ? hooks.routePage(route, arguments) : nullptr;
    if (!page)
        page = standInPage(route);
    auto pushing = navigator->push(page, navigation::RouteSettings { route, arguments });
    std::any result = co_await pushing;
    co_return result;
}

} // namespace orvella::products
