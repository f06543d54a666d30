#include "app/varnoset_app.h"

#include <QApplication>
#include <QVBoxLayout>

#include "app/route_table.h"
#include "app/scroll_behavior.h"
#include "core/navigation/frame_scheduler.h"
#include "core/navigation/navigator.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/platform/preferred_languages.h"
#include "core/state/provider_container.h"
#include "core/ui/app_fonts.h"
#include "core/ui/app_theme.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/loading_overlay_host.h"
#include "core/ui/screen_scale.h"
#include "core/ui/screen_scale_follower.h"
#include "core/ui/snack_bar_host.h"
#include "l10n/language_change_provider.h"
#include "l10n/s.h"
#include "l10n/ui_locale_controller.h"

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
        m_scrollBehavior = new AppGlobalScrollBehavior(this);
        app->installEventFilter(m_scrollBehavior);
    }

    auto* clock = services.service<Clock>(QString::fromLatin1(channels::clock));
    m_frames = new navigation::FrameScheduler(this);
    m_scale = new ui::ScreenScale(this);
    m_scaleFollower = new ui::ScreenScaleFollower(*m_scale, this);
    m_overlay = new ui::LoadingOverlay(clock, this);
    m_languageChange = new LanguageChangeProvider(this);
    setUpLocale();

    m_context.services = &services;
    m_context.container = m_container.get();
    m_context.frames = m_frames;
    m_context.overlay = m_overlay;
    m_context.scale = m_scale;
    m_context.attach(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_root = new navigation::Navigator(appRoutes(m_context), this);
    m_root->setObjectName(QStringLiteral("rootNavigator"));
    layout->addWidget(m_root);
    m_context.rootNavigator = m_root;

    // Above every page: the loading overlay, then the snack bars.
    m_overlayHost = new ui::LoadingOverlayHost(*m_overlay, this);
    m_snackBars = new ui::SnackBarHost(this, clock);

    m_root->push(makeFirstScreen(m_context), navigation::RouteSettings{QStringLiteral("/"), {}});
}

VarnosetApp::~VarnosetApp()
{
    // Screens go while the container and the services they use still exist.
    delete m_root;
    m_root = nullptr;
    m_context.rootNavigator = nullptr;
    if (m_scrollBehavior)
        QCoreApplication::instance()->removeEventFilter(m_scrollBehavior);
}

void VarnosetApp::setUpLocale()
{
    auto* languages = m_services.service<PreferredLanguages>(QString::fromLatin1(channels::preferredLanguages));
    if (languages) {
        // Resolves the languages now and again whenever they change.
        m_uiLocale = new UiLocaleController(*languages, this);
    } else {
        S::load(QStringLiteral("en"));
    }
}

} // namespace orvella::app
