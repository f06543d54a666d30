/*
 * Lets widgets find their AppContext and builds service bundles from its pointers. attach() stores
 * the address as a dynamic property on a root widget, and of() climbs the parents until it meets
 * one, so both depend on kProperty.
 */
#include "core/runtime/app_context.h"

#include <QVariant>
#include <QWidget>

#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/platform/file_opener.h"
#include "core/platform/share_service.h"
#include "core/platform/standard_paths.h"

namespace orvella {

namespace {
constexpr char kProperty[] = "orvellaAppContext";
}

void AppContext::attach(QWidget* root)
{
    // Only the address is stored: the context must stay in place for as long as widgets under root
    // may look it up.
    root->setProperty(kProperty, QVariant::fromValue(static_cast<void*>(this)));
}

std::optional<DocumentServices> AppContext::documentServices() const
{
    auto* paths = service<StandardPaths>(QString::fromLatin1(channels::standardPaths));
    auto* opener = service<FileOpener>(QString::fromLatin1(channels::fileOpener));
    auto* clock = service<Clock>(QString::fromLatin1(channels::clock));
    if (!paths || !opener || !clock || !documentFeedback)
        return std::nullopt;
    DocumentServices documents { *paths, *opener, *clock, *documentFeedback };
    // Share is left out of the check above, so this pointer may be null while the bundle is still
    // returned.
    documents.share = service<ShareService>(QString::fromLatin1(channels::share));
    return documents;
}

std::optional<BusinessRepository> AppContext::businessRepository() const
{
    if (!sessionContext)
        return std::nullopt;
    return BusinessRepository(*sessionContext);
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
