#include "core/navigation/frame_scheduler.h"
#include "core/navigation/instance_registry.h"
#include "core/navigation/main_home_controller.h"
#include "core/navigation/navigator.h"
#include "core/navigation/pos_nav_observer.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace orvella::navigation;

namespace {

QWidget* screen(const QString& name)
{
    auto* label = new QLabel(name);
    label->setObjectName(name);
    return label;
}

// The shell's nested navigator with its observer, as the shell sets them up, with the frame
// held until the test flushes it.
struct Shell
{
    InstanceRegistry::Scope registryScope;
    MainHomeController& controller =
        InstanceRegistry::global().put(std::make_unique<MainHomeController>(), Registration::Permanent);
    FrameScheduler frames;
    std::unique_ptr<Navigator> nested = std::make_unique<Navigator>();
    int refreshes = 0;

    Shell()
    {
        frames.setAutoRun(false);
        nested->setKey(controller.navigatorKey());
        nested->setObservers({std::make_shared<PosNavObserver>(controller, frames)});
        controller.setOnShellRefresh([this] { ++refreshes; });
        nested->push(screen(QStringLiteral("home")), {QStringLiteral("Orvella"), {}});
    }

    // What choosing a sidebar item does.
    void choose(int index, const QString& label)
    {
        controller.setSelectedIndex(index);
        controller.setCurrentTitle(label);
        controller.setShowBackButton(index != 0);
        nested->pushAndRemoveUntil(screen(label), &Navigator::removeAll, {label, {}});
    }
};

} // namespace

class TestShellNavigation final : public QObject
{
    Q_OBJECT

private slots:
    void freshStateAndFirstRoute();
    void choosingAnItemEndsWithoutBack();
    void namedPageInASectionAndBack();
    void unnamedPageOnDashboardAndBackToRoot();
    void popKeepsTitleOfUnnamedPage();
    void replaceTakesNewName();
    void updatesWaitForTheFrameAndKeepOrder();
    void checkBackVisibility();
    void scheduledCallbacksOutliveObserverAndNavigator();
    void controllerValuesNotifyOnChange();
    void resetNavigationKeepsSidebar();
};

void TestShellNavigation::freshStateAndFirstRoute()
{
    Shell shell;
    // The nested navigator's first route schedules nothing.
    QCOMPARE(shell.frames.pendingCount(), 0);
    QCOMPARE(shell.controller.currentTitle(), QStringLiteral("Orvella"));
    QCOMPARE(MainHomeController::defaultTitle(), QStringLiteral("Orvella"));
    QVERIFY(!shell.controller.showBackButton());
    QVERIFY(!shell.controller.isSidebarCollapsed());
    QCOMPARE(shell.controller.selectedIndex(), 0);
    QCOMPARE(shell.controller.navigatorKey().currentState(), shell.nested.get());
    QCOMPARE(InstanceRegistry::global().find<MainHomeController>(), &shell.controller);
}

void TestShellNavigation::choosingAnItemEndsWithoutBack()
{
    Shell shell;
    shell.nested->push(screen("detail"), {QStringLiteral("Detail"), {}});
    shell.frames.flush();
    shell.choose(12, QStringLiteral("Settings"));
    // Until the frame: the values the shell set itself.
    QVERIFY(shell.controller.showBackButton());
    QCOMPARE(shell.frames.flush(), 3); // push, then one removal per older page
    QCOMPARE(shell.nested->depth(), 1);
    QVERIFY(!shell.controller.showBackButton());
    QCOMPARE(shell.controller.currentTitle(), QStringLiteral("Settings"));

    // Choosing the selected item again starts it afresh, with the same outcome.
    QWidget* before = shell.nested->currentPage();
    shell.choose(12, QStringLiteral("Settings"));
    shell.frames.flush();
    QVERIFY(shell.nested->currentPage() != before);
    QCOMPARE(shell.nested->depth(), 1);
    QVERIFY(!shell.controller.showBackButton());
}

void TestShellNavigation::namedPageInASectionAndBack()
{
    Shell shell;
    shell.choose(12, QStringLiteral("Settings"));
    shell.frames.flush();
    shell.nested->push(screen("invoice"), {QStringLiteral("Invoice Settings"), {}});
    shell.frames.flush();
    QCOMPARE(shell.controller.currentTitle(), QStringLiteral("Invoice Settings"));
    QVERIFY(shell.controller.showBackButton());

    // Back at the hub: no "Back", and the title is the hub's own again.
    QVERIFY(shell.nested->pop());
    shell.frames.flush();
    QVERIFY(!shell.controller.showBackButton());
    QCOMPARE(shell.controller.currentTitle(), QStringLiteral("Settings"));
    QCOMPARE(shell.refreshes, 0);
}

void TestShellNavigation::unnamedPageOnDashboardAndBackToRoot()
{
    Shell shell;
    shell.choose(0, QStringLiteral("Dashboard & Home"));
    shell.frames.flush();
    QCOMPARE(shell.controller.currentTitle(), QStringLiteral("Dashboard & Home"));

    shell.nested->push(screen("unnamed"));
    shell.frames.flush();
    QVERIFY(shell.controller.showBackButton());
    QCOMPARE(shell.controller.currentTitle(), QStringLiteral("Dashboard & Home"));

    QVERIFY(shell.nested->pop());
    shell.frames.flush();
    QVERIFY(!shell.controller.showBackButton());
    QCOMPARE(shell.controller.currentTitle(), QStringLiteral("Orvella"));
    QCOMPARE(shell.refreshes, 1);
}

void TestShellNavigation::popKeepsTitleOfUnnamedPage()
{
    Shell shell;
    shell.choose(1, QStringLiteral("Product List"));
    shell.nested->push(screen("a"), {QStringLiteral("Product Details"), {}});
    shell.nested->push(screen("b"), {QStringLiteral("Edit Product"), {}});
    shell.frames.flush();
    QCOMPARE(shell.controller.currentTitle(), QStringLiteral("Edit Product"));

    // Back over more than the root: the name of the page now on top.
    shell.nested->pop();
    shell.frames.flush();
    QCOMPARE(shell.controller.currentTitle(), QStringLiteral("Product Details"));
    QVERIFY(shell.controller.showBackButton());

    // A page without a name under the popped one leaves the title.
    shell.nested->push(screen("c"));
    shell.nested->push(screen("d"), {QStringLiteral("Stock"), {}});
    shell.frames.flush();
    shell.nested->pop();
    shell.frames.flush();
    QCOMPARE(shell.controller.currentTitle(), QStringLiteral("Stock"));

    // Down to a section's root (not the dashboard) within one frame: each pop's update asks
    // the navigator when it runs and finds it at the root; the title ends at the root's name.
    shell.nested->popUntil([](const Route&) { return false; });
    shell.frames.flush();
    QVERIFY(!shell.controller.showBackButton());
    QCOMPARE(shell.controller.currentTitle(), QStringLiteral("Product List"));
    QCOMPARE(shell.refreshes, 0);
}

void TestShellNavigation::replaceTakesNewName()
{
    Shell shell;
    shell.choose(4, QStringLiteral("Sales History"));
    shell.nested->push(screen("a"), {QStringLiteral("Sale Details"), {}});
    shell.frames.flush();
    shell.nested->pushReplacement(screen("b"), {QStringLiteral("Edit Sale"), {}});
    shell.frames.flush();
    QCOMPARE(shell.controller.currentTitle(), QStringLiteral("Edit Sale"));
    QVERIFY(shell.controller.showBackButton());
    shell.nested->pushReplacement(screen("c"));
    shell.frames.flush();
    QCOMPARE(shell.controller.currentTitle(), QStringLiteral("Edit Sale"));
}

void TestShellNavigation::updatesWaitForTheFrameAndKeepOrder()
{
    Shell shell;
    QSignalSpy titles(&shell.controller, &MainHomeController::currentTitleChanged);
    QSignalSpy flags(&shell.controller, &MainHomeController::showBackButtonChanged);
    shell.nested->push(screen("a"), {QStringLiteral("A"), {}});
    shell.nested->push(screen("b"), {QStringLiteral("B"), {}});
    shell.nested->pop();
    QCOMPARE(titles.count(), 0);
    QCOMPARE(flags.count(), 0);
    QCOMPARE(shell.frames.pendingCount(), 3);
    shell.frames.flush();
    // push A, push B, pop to A: in that order.
    QCOMPARE(titles.count(), 3);
    QCOMPARE(titles.at(0).at(0).toString(), QStringLiteral("A"));
    QCOMPARE(titles.at(1).at(0).toString(), QStringLiteral("B"));
    QCOMPARE(titles.at(2).at(0).toString(), QStringLiteral("A"));
    QCOMPARE(flags.count(), 1);
    QVERIFY(shell.controller.showBackButton());
}

void TestShellNavigation::checkBackVisibility()
{
    InstanceRegistry::Scope scope;
    MainHomeController controller;
    // Before the shell has built its navigator: selectedIndex != 0.
    controller.setSelectedIndex(3);
    controller.checkBackVisibility();
    QVERIFY(controller.showBackButton());
    controller.setSelectedIndex(0);
    controller.checkBackVisibility();
    QVERIFY(!controller.showBackButton());
    controller.setShowBackButton(true);
    controller.handleRoutePop();
    QVERIFY(!controller.showBackButton());

    // With it: whether it can pop, whatever the selection.
    Navigator nested;
    nested.setKey(controller.navigatorKey());
    nested.push(screen("root"));
    controller.setSelectedIndex(5);
    controller.checkBackVisibility();
    QVERIFY(!controller.showBackButton());
    nested.push(screen("more"));
    controller.checkBackVisibility();
    QVERIFY(controller.showBackButton());
}

void TestShellNavigation::scheduledCallbacksOutliveObserverAndNavigator()
{
    Shell shell;
    shell.controller.setSelectedIndex(2);
    shell.nested->push(screen("a"), {QStringLiteral("Form"), {}});
    shell.nested->setObservers({}); // the shell rebuilt with a new observer
    shell.nested->pop();
    shell.nested.reset(); // and the navigator is gone before the frame
    QCOMPARE(shell.frames.pendingCount(), 1);
    shell.frames.flush();
    QCOMPARE(shell.controller.currentTitle(), QStringLiteral("Form"));
    QVERIFY(shell.controller.showBackButton()); // the push ran; without a navigator nothing can pop
    QCOMPARE(shell.controller.navigatorKey().currentState(), nullptr);

    Navigator another;
    another.setKey(shell.controller.navigatorKey());
    another.setObservers({std::make_shared<PosNavObserver>(shell.controller, shell.frames)});
    another.push(screen("root"));
    another.push(screen("x"));
    another.setObservers({});
    another.pop();
    shell.frames.flush();
    QVERIFY(shell.controller.showBackButton()); // only the push was observed
}

void TestShellNavigation::controllerValuesNotifyOnChange()
{
    MainHomeController controller;
    QSignalSpy collapsed(&controller, &MainHomeController::sidebarCollapsedChanged);
    QSignalSpy index(&controller, &MainHomeController::selectedIndexChanged);
    controller.toggleSidebar();
    QVERIFY(controller.isSidebarCollapsed());
    controller.setSidebarCollapsed(true); // a second press into the content does nothing more
    controller.toggleSidebar();
    QVERIFY(!controller.isSidebarCollapsed());
    QCOMPARE(collapsed.count(), 2);
    controller.setSelectedIndex(0);
    QCOMPARE(index.count(), 0);
    controller.setSelectedIndex(7);
    QCOMPARE(index.count(), 1);
}

void TestShellNavigation::resetNavigationKeepsSidebar()
{
    Shell shell;
    shell.choose(8, QStringLiteral("Customers & Parties"));
    shell.nested->push(screen("x"), {QStringLiteral("Party"), {}});
    shell.frames.flush();
    shell.controller.setSidebarCollapsed(true);
    shell.controller.resetNavigation();
    QCOMPARE(shell.controller.selectedIndex(), 0);
    QCOMPARE(shell.controller.currentTitle(), QStringLiteral("Orvella"));
    QVERIFY(!shell.controller.showBackButton());
    QVERIFY(shell.controller.isSidebarCollapsed());
}

QTEST_MAIN(TestShellNavigation)
#include "test_shell_navigation.moc"
