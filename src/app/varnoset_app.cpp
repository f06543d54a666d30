/*
 * Builds the application's top window and ties its services, state container, theme, navigator and
 * session together. The constructor fills a shared context step by step, and the routes, screens
 * and session parts draw on it, so the order of the steps matters. The first page appears only
 * once the window has a usable scale, which may happen during construction or at a later scale
 * change. The destructor takes things down from the screens inwards.
 */
#include "app/varnoset_app.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

#include "app/net_image_fetcher.h"
#include "app/overlay_port.h"
#include "app/printer_setup.h"
#include "app/route_table.h"
#include "app/purchase_wiring.h"
#include "app/sale_refresh_wiring.h"
#include "core/crud/client_session_provider.h"
#include "app/scroll_behavior.h"
#include "core/navigation/frame_scheduler.h"
#include "core/navigation/navigator.h"
#include "core/net/api_config.h"
#include "core/platform/credential_store.h"
#include "core/platform/file_opener.h"
#include "core/platform/preferences.h"
#include "core/platform/reachability.h"
#include "core/session/session.h"
#include "core/session/session_context.h"
#include "core/session/session_providers.h"
#include "core/session/ui/app_session_host.h"
#include "core/shell/internet_connection_provider.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/platform/preferred_languages.h"
#include "core/state/provider_container.h"
#include "core/ui/app_fonts.h"
#include "core/ui/app_theme.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/loading_overlay_host.h"
#include "core/ui/plain_text_guard.h"
#include "core/ui/screen_scale.h"
#include "core/ui/screen_scale_follower.h"
#include "core/ui/snack_bar_host.h"
#include "core/l10n/language_change_provider.h"
#include "core/l10n/s.h"
#include "core/l10n/ui_locale_controller.h"

namespace orvella::app {

VarnosetApp::VarnosetApp(PluginRegistry& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
    , m_container(std::make_unique<state::ProviderContainer>())
{
    setObjectName(QStringLiteral("VarnosetApp"));
    setWindowTitle(QString::fromLatin1(kTitle));

    ui::AppFonts::load();
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Light theme only: the dark theme exists but is never in force.
        ui::applyTheme(*app, ui::lightTheme());
        ui::PlainTextGuard::install(*app);
        m_scrollBehavior = new AppGlobalScrollBehavior(this);
        // Installed on the application object, the filter sees the events of every widget in the
        // GUI thread, including widgets created later.
        app->installEventFilter(m_scrollBehavior);
    }

    auto* clock = services.service<Clock>(QString::fromLatin1(channels::clock));
    m_frames = new navigation::FrameScheduler(this);
    m_scale = new ui::ScreenScale(this);
    new ui::ScreenScaleFollower(*m_scale, this);
    // The theme's sizes follow the scaling: built for the first real size of the window,
    // then again a moment after the size stops changing (a drag of the window's edge sends
    // many sizes; each rebuild polishes every widget again).
    m_themeRebuild = new QTimer(this);
    m_themeRebuild->setSingleShot(true);
    m_themeRebuild->setInterval(kThemeRebuildDelayMs);
    connect(m_themeRebuild, &QTimer::timeout, this, &VarnosetApp::applyScaledTheme);
    // Before the first page exists the theme is rebuilt at once, so that page is created with the
    // scaled sizes. Afterwards each change restarts the single-shot timer: five changes that each
    // come within the delay of the one before cause one rebuild, after the last.
    connect(m_scale, &ui::ScreenScale::changed, this, [this] {
        if (!m_firstScreenShown)
            applyScaledTheme();
        else
            m_themeRebuild->start();
        showFirstScreen();
    });
    m_overlay = new ui::LoadingOverlay(clock, this);
    m_languageChange = new LanguageChangeProvider(this);
    setUpLocale();

    // These fields are filled before appRoutes receives the context. The root navigator and the
    // session fields are set only later, so the route table cannot count on them while it is being
    // built.
    m_context.services = &services;
    m_context.container = m_container.get();
    m_context.frames = m_frames;
    m_context.overlay = m_overlay;
    m_context.scale = m_scale;
    m_context.attach(this);

    auto* layout = ui::column(this, {0, 0, 0, 0}, 0);
    m_root = new navigation::Navigator(appRoutes(m_context), this);
    m_root->setObjectName(QStringLiteral("rootNavigator"));
    layout->addWidget(m_root);
    m_context.rootNavigator = m_root;

    // Needs the navigator, the frame scheduler and the overlay to exist, because the session host
    // is built from references to all three.
    setUpSession();
    m_printing = std::make_unique<PrinterSetup>(*m_container, m_services, *m_overlay);

    // Above every page: the loading overlay, then the snack bars.
    new ui::LoadingOverlayHost(*m_overlay, this);
    new ui::SnackBarHost(this, clock);

    // The first frame waits until the window reports its real, non-empty size.
    showFirstScreen();
}

// Called both from the constructor and on every scale change. It does nothing until the scale is
// ready and the navigator exists, and nothing again once the page has been pushed.
void VarnosetApp::showFirstScreen()
{
    if (m_firstScreenShown || !m_scale->isReady() || !m_root)
        return;
    // Set before the push, so a scale change raised while the page is being built cannot push a
    // second one.
    m_firstScreenShown = true;
    m_root->push(makeFirstScreen(m_context, m_languageChange), navigation::RouteSettings{QStringLiteral("/"), {}});
}

void VarnosetApp::applyScaledTheme()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || !m_scale->isReady())
        return;
    const qreal width = m_scale->widthFactor();
    const qreal height = m_scale->heightFactor();
    // The last applied factors start out unset, so the first call always applies the theme, even
    // at 1.0 by 1.0. After 1.25 by 1.0, the same pair returns here, while 1.25 by 1.1 rebuilds.
    if (m_themeScale && qFuzzyCompare(m_themeScale->width(), width) && qFuzzyCompare(m_themeScale->height(), height))
        return;
    m_themeScale = QSizeF(width, height);
    ui::applyTheme(*app, ui::lightTheme(width, height));
}

VarnosetApp::~VarnosetApp()
{
    // Screens go while the container, the session and the services they use still exist.
    delete m_root;
    m_root = nullptr;
    m_context.rootNavigator = nullptr;
    // The container holds plain pointers to the session context and the overlay port, so it goes
    // before the members that own them are destroyed.
    m_container.reset();
    m_context.container = nullptr;
    // Clears the global pointer while the session is still alive; the owning member is released
    // only after this body ends.
    if (m_session)
        Session::setActive(nullptr);
    if (m_scrollBehavior)
        QCoreApplication::instance()->removeEventFilter(m_scrollBehavior);
}

void VarnosetApp::setUpSession()
{
    auto* credentials = m_services.service<CredentialStore>(QString::fromLatin1(channels::credentialStore));
    auto* preferences = m_services.service<Preferences>(QString::fromLatin1(channels::preferences));
    // Done ahead of the check below, so the probe target is set even when no session can be made.
    if (auto* reachability = m_services.service<Reachability>(QString::fromLatin1(channels::reachability)))
        reachability->setProbeTarget(QUrl(APIConfig::domain()));
    // Returning here leaves the window usable for construction to go on, but the session fields of
    // the context stay unset and none of the wiring below runs.
    if (!credentials || !preferences) {
        qWarning("The credential store or the preferences are missing: no session can be kept");
        return;
    }
    // Each object is built from references to earlier ones: the context needs the session and its
    // host, and the image fetcher needs the context.
    m_session = std::make_unique<Session>(*credentials, *preferences);
    Session::setActive(m_session.get());
    m_sessionHost = std::make_unique<AppSessionHost>(*m_frames, *m_root, *m_overlay);
    m_sessionContext = std::make_unique<SessionContext>(*m_session, *m_sessionHost);
    installSessionContext(*m_container, *m_sessionContext);
    installConnectivityServices(*m_container, m_services);
    // The container receives a bare pointer; ownership stays with the member.
    m_container->read(crud::clientSessionProvider).setState(m_sessionContext.get());
    m_overlayPort = std::make_unique<OverlayPort>(
        *m_overlay, this, m_services.service<FileOpener>(QString::fromLatin1(channels::fileOpener)));
    m_container->read(crud::loadingOverlayPortProvider).setState(m_overlayPort.get());
    wireSaleRefreshes(*m_container);
    wirePurchases(*m_container);
    wireScreenHooks(m_context);
    m_context.documentFeedback = m_overlayPort.get();
    m_imageFetcher = std::make_unique<NetImageFetcher>(*m_sessionContext);
    m_context.imageFetcher = m_imageFetcher.get();
    m_context.session = m_session.get();
    m_context.sessionContext = m_sessionContext.get();
}

void VarnosetApp::setUpLocale()
{
    auto* languages = m_services.service<PreferredLanguages>(QString::fromLatin1(channels::preferredLanguages));
    if (languages) {
        // Resolves the languages now and again whenever they change.
        m_uiLocale = new UiLocaleController(*languages, this);
    } else {
        // Without the language service no controller is created, so this one load of "en" stands
        // in for it.
        S::load(QStringLiteral("en"));
    }
}

} // namespace orvella::app
