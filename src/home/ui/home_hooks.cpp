/*
 * Gives callers a page for a route or a hook, and falls back to a plain page that names the
 * missing screen, so the result is never null.
 */
#include "home/ui/home_hooks.h"

#include "home/ui/home_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvella::home {

namespace {

// The page has no parent, so it belongs to whoever receives it.
QWidget* standIn(const QString& name, const QString& title)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("homeStandIn:") + name);
    auto* column = new QVBoxLayout(page);
    auto* heading = style::label(title, 22, QFont::DemiBold, style::kInk, page);
    heading->setAlignment(Qt::AlignCenter);
    auto* note = style::label(QStringLiteral("This screen is not available in this version."), 14, QFont::Normal,
                              style::kSlate, page);
    note->setAlignment(Qt::AlignCenter);
    column->addStretch();
    column->addWidget(heading);
    column->addWidget(note);
    column->addStretch();
    return page;
}

} // namespace

QWidget* routePage(const HomeHooks& hooks, const QString& route)
{
    QWidget* page = hooks.routePage ? hooks.routePage(route) : nullptr;
    // The name keeps the whole route, the title drops its first character: "/Reports" is headed
    // "Reports".
    return page ? page : standIn(route, route.mid(1));
}

QWidget* hookPage(const std::function<QWidget*()>& hook, const QString& title)
{
    QWidget* page = hook ? hook() : nullptr;
    return page ? page : standIn(title, title);
}

} // namespace orvella::home
