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
    if (m_sidebarCollapsed == collapsed)
        return;
    m_sidebarCollapsed = collapsed;
    emit sidebarCollapsedChanged(collapsed);
}

void MainHomeController::setShowBackButton(bool show)
{
    if (m_showBackButton == show)
        return;
    m_showBackButton = show;
    emit showBackButtonChanged(show);
}

void MainHomeController::setCurrentTitle(const QString& title)
{
    if (m_currentTitle == title)
        return;
    m_currentTitle = title;
    emit currentTitleChanged(title);
}

void MainHomeController::setSelectedIndex(int index)
{
    if (m_selectedIndex == index)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged(index);
}

void MainHomeController::toggleSidebar()
{
    setSidebarCollapsed(!m_sidebarCollapsed);
}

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
