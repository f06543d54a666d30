/*
 * Holds the shell's navigation state; the setters go through assign(), so a value equal to the
 * stored one emits nothing. The "Back" flag does not follow the nested navigator by itself:
 * checkBackVisibility() or handleRoutePop() must be called after its stack changes.
 */
#include "core/navigation/main_home_controller.h"

#include "core/navigation/navigator.h"

namespace orvella::navigation {

MainHomeController::MainHomeController(QObject* parent)
    : QObject(parent)
    , m_currentTitle(defaultTitle())
{
}

MainHomeController::~MainHomeController() = default;

QString MainHomeController::defaultTitle()
{
    return QStringLiteral("Orvella");
}

void MainHomeController::setSidebarCollapsed(bool collapsed)
{
    assign(m_sidebarCollapsed, collapsed, &MainHomeController::sidebarCollapsedChanged);
}

void MainHomeController::setShowBackButton(bool show)
{
    assign(m_showBackButton, show, &MainHomeController::showBackButtonChanged);
}

void MainHomeController::setCurrentTitle(const QString& title)
{
    assign(m_currentTitle, title, &MainHomeController::currentTitleChanged);
}

void MainHomeController::setSelectedIndex(int index)
{
    assign(m_selectedIndex, index, &MainHomeController::selectedIndexChanged);
}

void MainHomeController::toggleSidebar()
{
    setSidebarCollapsed(!m_sidebarCollapsed);
}

// Before the nested navigator exists, index 2 shows "Back" and index 0 hides it.
void MainHomeController::checkBackVisibility()
{
    if (m_navigatorKey.currentState())
        setShowBackButton(nestedCanPop());
    else
        setShowBackButton(m_selectedIndex != 0);
}

void MainHomeController::handleRoutePop()
{
    setShowBackButton(nestedCanPop());
}

void MainHomeController::resetNavigation()
{
    // Each setter signals at once, so a directly connected listener to the index still reads the
    // old title and flag.
    setSelectedIndex(0);
    setCurrentTitle(defaultTitle());
    setShowBackButton(false);
}

bool MainHomeController::nestedCanPop() const
{
    const Navigator* nested = m_navigatorKey.currentState();
    return nested && nested->canPop();
}

} // namespace orvella::navigation
