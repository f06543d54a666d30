#pragma once

#include "core/navigation/pop_guard.h"
#include "core/runtime/core_fwd.h"
#include "home/ui/home_card.h"
#include "home/ui/home_hooks.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class QStackedWidget;

namespace orvella::home {

class HomeBottomBar;

// The landing view of the signed-in user: five pages shown one at a time (home, point of sale,
// dashboard, reports, settings), switched only by the floating bottom bar. Only the shown page
// exists; a page that is left starts afresh when shown again. A back request asks "Are you
// sure?" first; only Yes leaves (the page below, or the program at the root).
class Home final : public QWidget, public navigation::PopGuard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Home)
public:
    enum PageIndex { HomePage = 0, PosPage = 1, DashboardPage = 2, ReportsPage = 3, SettingPage = 4 };

    Home(AppContext& context, HomeHooks hooks, QWidget* parent = nullptr);
    ~Home() override;

    int selectedIndex() const { return m_selectedIndex; }
    QWidget* currentPage() const { return m_page; }
    HomeBottomBar* bottomBar() const { return m_bar; }

    // Selects a page from the bottom bar, at once.
    void handleNavigation(int index);

    // A back request: opens the exit question (without waiting) and refuses.
    bool allowPop() override;
    // The exit question; true when Yes was pressed, after which the view is left.
    QCoro::Task<bool> confirmExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makePage(int index);
    void placeBar();
    void keepBarClearOfPage();
    void leave();

    AppContext& m_context;
    HomeHooks m_hooks;
    int m_selectedIndex = 0;
    GlobalPopup* m_popup;
    QWidget* m_frame;
    QStackedWidget* m_pages;
    QPointer<QWidget> m_page;
    HomeBottomBar* m_bar;
    bool m_asking = false;
};

// The floating bottom bar: five items with their labels always shown; the selected one with
// the larger, filled icon in the dark accent. Object names "homeNav:<index>".
class HomeBottomBar final : public HomeCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeBottomBar)
public:
    static constexpr int kSideInset = 50;
    static constexpr int kBottomInset = 12;
    static constexpr int kHeight = 66 + 2 * kShadowRoom;

    explicit HomeBottomBar(QWidget* parent = nullptr);

    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    QWidget* item(int index) const { return m_items.value(index); }
    QStringList labels() const;

Q_SIGNALS:
    void itemTapped(int index);

private:
    int m_selected = 0;
    QList<QWidget*> m_items;
};

} // namespace orvella::home
