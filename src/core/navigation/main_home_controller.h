#pragma once

#include "core/navigation/navigator_key.h"

#include <QObject>
#include <QString>

#include <functional>

namespace orvella::navigation {

// The navigation state of the main shell for the whole run: the selected sidebar item, the
// header's title, the collapsed sidebar, the "Back" flag and the key of the shell's nested
// navigator. Registered once, permanently, in the instance registry; each value notifies when
// it changes.
class MainHomeController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainHomeController)
    Q_PROPERTY(bool isSidebarCollapsed READ isSidebarCollapsed WRITE setSidebarCollapsed NOTIFY
                   sidebarCollapsedChanged)
    Q_PROPERTY(bool showBackButton READ showBackButton WRITE setShowBackButton NOTIFY showBackButtonChanged)
    Q_PROPERTY(QString currentTitle READ currentTitle WRITE setCurrentTitle NOTIFY currentTitleChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)

public:
    explicit MainHomeController(QObject* parent = nullptr);
    ~MainHomeController() override;

    // "Orvella": the application title, also the dashboard's title.
    static QString defaultTitle();

    bool isSidebarCollapsed() const noexcept { return m_sidebarCollapsed; }
    void setSidebarCollapsed(bool collapsed);
    bool showBackButton() const noexcept { return m_showBackButton; }
    void setShowBackButton(bool show);
    const QString& currentTitle() const noexcept { return m_currentTitle; }
    void setCurrentTitle(const QString& title);
    int selectedIndex() const noexcept { return m_selectedIndex; }
    void setSelectedIndex(int index);

    NavigatorKey& navigatorKey() noexcept { return m_navigatorKey; }
    const NavigatorKey& navigatorKey() const noexcept { return m_navigatorKey; }

    // Set by the shell: asks it to rebuild.
    void setOnShellRefresh(std::function<void()> refresh) { m_onShellRefresh = std::move(refresh); }
    const std::function<void()>& onShellRefresh() const noexcept { return m_onShellRefresh; }

    void toggleSidebar();
    // With the nested navigator: whether it can pop; before it exists: selectedIndex != 0.
    void checkBackVisibility();
    // Whether the nested navigator can pop; false without one.
    void handleRoutePop();
    // What sign-out resets: the dashboard selected, the default title, no "Back". The
    // collapsed flag stays.
    void resetNavigation();

signals:
    void sidebarCollapsedChanged(bool collapsed);
    void showBackButtonChanged(bool show);
    void currentTitleChanged(const QString& title);
    void selectedIndexChanged(int index);

private:
    bool nestedCanPop() const;
    // Stores value in member and, when it differs from what was there, tells it through changed.
    template <typename T, typename Value>
    void assign(T& member, const T& value, void (MainHomeController::*changed)(Value))
    {
        if (member == value)
            return;
        member = value;
        emit(this->*changed)(value);
    }

    bool m_sidebarCollapsed = false;
    bool m_showBackButton = false;
    QString m_currentTitle;
    int m_selectedIndex = 0;
    NavigatorKey m_navigatorKey;
    std::function<void()> m_onShellRefresh;
};

} // namespace orvella::navigation
