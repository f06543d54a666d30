#pragma once

#include <QSizeF>
#include <QWidget>

#include <memory>
#include <optional>

#include "core/runtime/app_context.h"
#include "core/runtime/core_fwd.h"

class QTimer;

namespace orvella::app {

class AppGlobalScrollBehavior;
class NetImageFetcher;
class OverlayPort;
class PrinterSetup;

// The root view: everything above the first screen. It owns the provider container, the
// root navigator with the named routes, screen-size scaling, the loading overlay and the
// snack bar host, and it follows the system's preferred languages.
class VarnosetApp final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(VarnosetApp)
public:
    static constexpr const char* kTitle = "Varnoset";
    static constexpr int kThemeRebuildDelayMs = 150;

    explicit VarnosetApp(PluginRegistry& services, QWidget* parent = nullptr);
    ~VarnosetApp() override;

    AppContext& context() { return m_context; }
    navigation::Navigator& rootNavigator() const { return *m_root; }
    ui::ScreenScale& scale() const { return *m_scale; }
    ui::LoadingOverlay& overlay() const { return *m_overlay; }
    LanguageChangeProvider& languageChange() const { return *m_languageChange; }

private:
    void setUpLocale();
    void setUpSession();
    void showFirstScreen();
    void applyScaledTheme();

    PluginRegistry& m_services;
    AppContext m_context;
    std::unique_ptr<state::ProviderContainer> m_container;
    navigation::FrameScheduler* m_frames = nullptr;
    ui::ScreenScale* m_scale = nullptr;
    ui::LoadingOverlay* m_overlay = nullptr;
    LanguageChangeProvider* m_languageChange = nullptr;
    UiLocaleController* m_uiLocale = nullptr;
    AppGlobalScrollBehavior* m_scrollBehavior = nullptr;
    navigation::Navigator* m_root = nullptr;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<AppSessionHost> m_sessionHost;
    std::unique_ptr<SessionContext> m_sessionContext;
    std::unique_ptr<OverlayPort> m_overlayPort;
    std::unique_ptr<NetImageFetcher> m_imageFetcher;
    QTimer* m_themeRebuild = nullptr;
    std::optional<QSizeF> m_themeScale;
    bool m_firstScreenShown = false;
    std::unique_ptr<PrinterSetup> m_printing;
};

} // namespace orvella::app
