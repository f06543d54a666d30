#pragma once

#include <QString>

#include <optional>

#include "core/documents/document_services.h"
#include "core/platform/plugin_registry.h"
#include "core/session/business_repository.h"

class QWidget;

namespace orvella {
class DocumentFeedback;
class ImageFetcher;
class Session;
class SessionContext;
namespace state {
class ProviderContainer;
}
namespace navigation {
class Navigator;
class FrameScheduler;
} // namespace navigation
namespace ui {
class LoadingOverlay;
class ScreenScale;
} // namespace ui

// What the screens of the running application reach: the native services, the provider
// container, the root navigator, the after-frame queue, the loading overlay and the session.
// The composition root makes one per run and attaches it to its root view; a test makes its own.
struct AppContext
{
    PluginRegistry* services = nullptr;
    state::ProviderContainer* container = nullptr;
    navigation::Navigator* rootNavigator = nullptr;
    navigation::FrameScheduler* frames = nullptr;
    ui::LoadingOverlay* overlay = nullptr;
    ui::ScreenScale* scale = nullptr;
    Session* session = nullptr;
    SessionContext* sessionContext = nullptr;
    // The loading overlay as the document flows see it, and how they fetch pictures.
    DocumentFeedback* documentFeedback = nullptr;
    ImageFetcher* imageFetcher = nullptr;

    // The document flows' services: the documents folder, the file opener, the clock, the
    // loading overlay's feedback and the share sheet, as published. Nothing when one of the
    // first four is missing.
    std::optional<DocumentServices> documentServices() const;
    // The business record's repository over the running session (the one every screen
    // shares); nothing before a session exists.
    std::optional<BusinessRepository> businessRepository() const;

    template <class T>
    T* service(const QString& channel) const
    {
        return services ? services->service<T>(channel) : nullptr;
    }

    // Makes this context the one that widgets under root find.
    void attach(QWidget* root);
    // The context of the nearest ancestor of widget (itself included) that has one.
    static AppContext* of(const QWidget* widget);
};

} // namespace orvella
