#include "core/runtime/app_context.h"

#include <QVariant>
#include <QWidget>

namespace orvella {

namespace {
constexpr char kProperty[] = "orvellaAppContext";
}

void AppContext::attach(QWidget* root)
{
    root->setProperty(kProperty, QVariant::fromValue(static_cast<void*>(this)));
}

AppContext* AppContext::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kProperty);
        if (v.isValid())
            return static_cast<AppContext*>(v.value<void*>());
    }
    return nullptr;
}

} // namespace orvella
