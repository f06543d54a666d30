/*
 * Drives the whole main shell with fake platform services and checks the sidebar, the header, the
 * nested navigator and the controller together. A choice made by mouse, key or direct call selects
 * a section in the controller, puts a new root page in the navigator and changes the header's
 * title and button. Part of that is put off until after the frame, so the tests flush the
 * scheduler before they look at the result. Sidebar movement and page deletion take real time and
 * are waited for instead. Page names carry the section and a running number, which shows whether a
 * page was kept or made again.
 */
#include "core/navigation/frame_scheduler.h"
#include "core/navigation/instance_registry.h"
#include "core/navigation/main_home_controller.h"
#include "core/navigation/navigator.h"
#include "core/platform/fakes/fake_reachability.h"
#include "core/platform/fakes/fake_services.h"
#include "core/platform/fakes/fake_url_launcher.h"
#include "core/platform/plugin_registry.h"
#include "core/shell/brand_logo.h"
#include "core/shell/collapsed_sidebar.h"
#include "core/shell/content_area.h"
#include "core/shell/expanded_sidebar.h"
#include "core/shell/expanded_sidebar_item.h"
#include "core/shell/folder_header.h"
#include "core/shell/global_popup.h"
#include "core/shell/folder_tab_background.h"
#include "core/shell/folder_title_block.h"
#include "core/shell/header_icon_button.h"
#include "core/shell/internet_connection_provider.h"
#include "core/shell/pos_main_shell.h"
#include "core/shell/sidebar_panel.h"
#include "core/state/provider_container.h"
#include "core/widgets/active_sidebar_item_widget.h"
#include "core/widgets/sidebar_label_bubble.h"
#include "core/widgets/collapsed_sidebar_item_widget.h"
#include "core/widgets/global_search_app_bar.h"
#include "core/widgets/overlay_dialog.h"
#include "support/wait.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace orvella;
using navigation::MainHomeController;

namespace {

// A shell in a fresh registry, with the after-frame queue pumped by hand and screens that say
// which section they are and how many times one was made.
struct Fixture
{
    // Members are destroyed from the last to the first, so the shell goes before the scheduler,
    // the container, the services and the registry scope that it works with. Keep the shell last
    // and the scope first.
    navigation::InstanceRegistry::Scope registryScope;
    ChannelRegistry registry;
    fakes::FakeServices fakes{registry};
    state::ProviderContainer container;
    navigation::FrameScheduler frames;
    // How many screens were made for each section. The page called screen-4-2 is the second one
    // made for section 4.
    QHash<int, int> built;
    std::unique_ptr<PosMainShell> shell;

    explicit Fixture(bool placeholders = false)
    {
        // Has to come before the shell is made, so that work queued by its constructor also waits
        // for the flush at the end.
        frames.setAutoRun(false);
        installConnectivityServices(container, registry);
        ShellScreens screens;
        // With placeholders the screens stay empty and the shell shows pages of its own, named
        // placeholder-0 and so on.
        if (!placeholders) {
            screens = [this](int index) {
                // A missing key starts at 0 in the hash, so the first page of a section gets
                // number 1.
                const int n = ++built[index];
                auto* page = new QLabel(QStringLiteral("screen %1").arg(index));
                page->setObjectName(QStringLiteral("screen-%1-%2").arg(index).arg(n));
                return page;
            };
        }
        shell = std::make_unique<PosMainShell>(frames, container, fakes.urlLauncher, screens);
        shell->resize(1440, 900);
        shell->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.get()));
        // Runs the work queued while the shell was built, so a test starts with the dashboard's
        // title and button in place.
        frames.flush();
    }

    MainHomeController& controller() { return shell->controller(); }
    navigation::Navigator& nested() { return *shell->nestedNavigator(); }
    QString title() { return shell->header()->titleBlock()->title(); }
    HeaderIconButton* button() { return shell->findChild<HeaderIconButton*>(QStringLiteral("headerButton")); }
    QString page() { return nested().currentPage()->objectName(); }

    void clickItem(int index)
    {
        // Takes the item from the list that is on display now. After a collapse, wait until the
        // sidebar has switched over, or this picks an item from the wide list.
        QWidget* item = shell->sidebar()->showsExpanded() ? shell->sidebar()->expanded()->itemWidget(index)
                                                         : shell->sidebar()->collapsed()->itemWidget(index);
        QVERIFY(item && item->isVisible());
        // Do not keep the item beyond this click: choosing a section changes which class of widget
        // stands at an index, so look it up again afterwards.
        QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
        frames.flush();
    }

    void clickHeaderButton()
    {
        QTest::mouseClick(button(), Qt::LeftButton);
        frames.flush();
    }
};

} // namespace

class TestPosMainShell final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshShellShowsTheDashboardWithTheToggle()
    {
        Fixture f(true);
        QCOMPARE(f.title(), QStringLiteral("Orvella"));
        QCOMPARE(f.button()->toolTip(), QStringLiteral("Minimize Sidebar"));
        QVERIFY(!f.shell->header()->showsBack());
        QCOMPARE(f.nested().depth(), 1);
        QCOMPARE(f.nested().routeNames(), QStringList{QStringLiteral("Orvella")});
        QCOMPARE(f.page(), QStringLiteral("placeholder-0"));
        QCOMPARE(f.shell->sidebar()->width(), 238);
        QVERIFY(f.shell->sidebar()->showsExpanded());
        // The selected item is a widget of its own class, so the cast succeeds only if item 0 is
        // the selected one.
        QVERIFY(qobject_cast<ActiveSidebarItemWidget*>(f.shell->sidebar()->expanded()->itemWidget(0)));
        // The shell is the registered controller's, so screens elsewhere reach the same one.
        QCOMPARE(navigation::InstanceRegistry::global().find<MainHomeController>(), &f.controller());
    }

    void choosingASectionTitlesItAndOffersBack()
    {
        Fixture f(true);
        // The click goes through the real item, so the title checked next is the one the sidebar
        // passes along with the index.
        f.clickItem(4);
        QCOMPARE(f.title(), QStringLiteral("Sales History"));
        QCOMPARE(f.button()->toolTip(), QStringLiteral("Back"));
        QCOMPARE(f.controller().selectedIndex(), 4);
        QVERIFY(!f.controller().showBackButton()); // one page: only the section offers Back
        QCOMPARE(f.nested().depth(), 1);
        QCOMPARE(f.page(), QStringLiteral("placeholder-4"));
        QVERIFY(qobject_cast<ActiveSidebarItemWidget*>(f.shell->sidebar()->expanded()->itemWidget(4)));
        // The dashboard's item must have gone back to the ordinary class once another section was
        // chosen.
        QVERIFY(qobject_cast<ExpandedSidebarItem*>(f.shell->sidebar()->expanded()->itemWidget(0)));
        // The tab grows with the title: 9.8 for each character plus a fixed 82. Sales History has
        // 13 characters, so the width is 127.4 + 82 = 209.4.
        QCOMPARE(f.shell->findChild<FolderTabBackground*>()->tabWidth(), 13 * 9.8 + 82);

        // Back at the section's root goes to the dashboard.
        f.clickHeaderButton();
        QCOMPARE(f.title(), QStringLiteral("Orvella"));
        QCOMPARE(f.button()->toolTip(), QStringLiteral("Minimize Sidebar"));
        QCOMPARE(f.controller().selectedIndex(), 0);
        QCOMPARE(f.page(), QStringLiteral("placeholder-0"));
        QCOMPARE(f.nested().depth(), 1);
    }

    void backPopsAPushedPageFirst()
    {
        Fixture f;
        f.clickItem(12);
        // The route's name becomes the header's title, and it does so only after the flush on the
        // next line.
        f.nested().push(new QLabel(QStringLiteral("details")), {QStringLiteral("Invoice Settings"), {}});
        f.frames.flush();
        QCOMPARE(f.title(), QStringLiteral("Invoice Settings"));
        QCOMPARE(f.button()->toolTip(), QStringLiteral("Back"));

        f.clickHeaderButton();
        QCOMPARE(f.nested().depth(), 1);
        // The number is still 1, so going back uncovered the page that was there and did not make
        // a new one.
        QCOMPARE(f.page(), QStringLiteral("screen-12-1"));
        QCOMPARE(f.controller().selectedIndex(), 12);
        QCOMPARE(f.button()->toolTip(), QStringLiteral("Back")); // still in Settings
    }

    void choosingTheSelectedItemStartsItAfresh()
    {
        Fixture f;
        f.clickItem(4);
        // A QPointer turns null when its widget is deleted, which is how the end of the test sees
        // that the old page is gone.
        QPointer<QWidget> first = f.nested().currentPage();
        QCOMPARE(first->objectName(), QStringLiteral("screen-4-1"));
        f.nested().push(new QLabel(QStringLiteral("sale")), {QStringLiteral("Sale Details"), {}});
        // This route has no name. Two pages on top of the root show that the whole stack is
        // cleared, not just its top page.
        f.nested().push(new QLabel(QStringLiteral("more")));
        f.frames.flush();
        QCOMPARE(f.nested().depth(), 3);

        f.clickItem(4);
        QCOMPARE(f.nested().depth(), 1);
        // Number 2 means a new page was made although the section was already selected.
        QCOMPARE(f.page(), QStringLiteral("screen-4-2"));
        QCOMPARE(f.nested().routeNames(), QStringList{QStringLiteral("Sales History")});
        QCOMPARE(f.title(), QStringLiteral("Sales History"));
        // The old page may outlive the switch for a moment, so its deletion is waited for, not
        // checked at once.
        QVERIFY(test::waitUntil([&] { return first.isNull(); }));
    }

    void anIndexOutOfRangeOpensHome_data()
    {
        // 13 is the first index after Settings at 12, -1 the last one before the dashboard, and 99
        // lies far outside.
        QTest::addColumn<int>("index");
        QTest::newRow("13") << 13;
        QTest::newRow("-1") << -1;
        QTest::newRow("99") << 99;
    }

    void anIndexOutOfRangeOpensHome()
    {
        QFETCH(int, index);
        Fixture f;
        // Called directly because no sidebar item has such an index.
        f.shell->onSelectItem(index, QStringLiteral("Elsewhere"));
        f.frames.flush();
        // The dashboard is made a second time, after screen-0-1 at the start. Only the page falls
        // back to home; the title stays as the caller gave it.
        QCOMPARE(f.page(), QStringLiteral("screen-0-2"));
        QCOMPARE(f.title(), QStringLiteral("Elsewhere"));
    }

    void theDashboardItemAndTheLogosTitleDifferently()
    {
        Fixture f;
        f.clickItem(0);
        QCOMPARE(f.title(), QStringLiteral("Dashboard & Home"));
        QCOMPARE(f.button()->toolTip(), QStringLiteral("Minimize Sidebar"));

        f.clickItem(9);
        // The logo selects index 0 just as the dashboard item does, but passes its own title, so
        // the title cannot be worked out from the index alone.
        QTest::mouseClick(f.shell->sidebar()->expanded()->logo(), Qt::LeftButton);
        f.frames.flush();
        QCOMPARE(f.title(), QStringLiteral("Orvella"));
        QCOMPARE(f.controller().selectedIndex(), 0);
        // The third dashboard page: one from the start, one from the click on item 0 and one from
        // the logo.
        QCOMPARE(f.page(), QStringLiteral("screen-0-3"));
    }

    void pressingIntoTheContentCollapsesTheSidebar()
    {
        Fixture f;
        f.clickItem(0);
        auto* page = f.nested().currentPage();
        QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
        // The flag changes with the press itself, while the width takes time to reach 76 and is
        // waited for.
        QVERIFY(f.controller().isSidebarCollapsed());
        QVERIFY(test::waitUntil([&] { return f.shell->sidebar()->width() == 76; }));
        QVERIFY(!f.shell->sidebar()->showsExpanded());
        // The header's tooltip is brought up to date after the frame, so it is checked only after
        // this flush.
        f.frames.flush();
        QCOMPARE(f.button()->toolTip(), QStringLiteral("Expand Sidebar"));

        // A second press changes nothing; the toggle expands again.
        QTest::mouseClick(page, Qt::LeftButton, {}, page->rect().center());
        QVERIFY(f.controller().isSidebarCollapsed());
        f.clickHeaderButton();
        QVERIFY(!f.controller().isSidebarCollapsed());
        QVERIFY(test::waitUntil([&] { return f.shell->sidebar()->width() == 238; }));
        QVERIFY(f.shell->sidebar()->showsExpanded());
        QCOMPARE(f.button()->toolTip(), QStringLiteral("Minimize Sidebar"));

        // The header is not part of the content area.
        QTest::mouseClick(f.shell->header(), Qt::LeftButton, {}, QPoint(300, 20));
        QVERIFY(!f.controller().isSidebarCollapsed());
    }

    void collapsedTilesChooseSections()
    {
        Fixture f;
        f.controller().setSidebarCollapsed(true);
        // The controller's flag is set at once, but the tiles replace the wide list only when the
        // panel has become narrow enough. Until then clickItem would pick from the wide list.
        QVERIFY(test::waitUntil([&] { return !f.shell->sidebar()->showsExpanded(); }));
        f.clickItem(7);
        QCOMPARE(f.title(), QStringLiteral("Due Calculations"));
        QCOMPARE(f.page(), QStringLiteral("screen-7-1"));
        QVERIFY(f.controller().isSidebarCollapsed()); // choosing from the tiles keeps the sidebar collapsed
    }

    void theOfflineCoverHidesALabelBubble()
    {
        Fixture f;
        f.controller().setSidebarCollapsed(true);
        QVERIFY(test::waitUntil([&] { return !f.shell->sidebar()->showsExpanded(); }));
        auto* tile = qobject_cast<CollapsedSidebarItemWidget*>(f.shell->sidebar()->collapsed()->itemWidget(4));
        QVERIFY(tile);
        QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
        QApplication::sendEvent(tile, &enter);
        QVERIFY(tile->isBubbleShowing());
        QCOMPARE(tile->bubble()->label(), QStringLiteral("Sales History"));

        f.fakes.reachability->setOnline(false);
        QVERIFY(f.shell->popup()->isPanelShown());
        // No leave event was sent to the tile, so the bubble can only have gone because of the
        // cover.
        QVERIFY(!tile->isBubbleShowing());
    }

    void contentFollowsTheWidthNotTheFlag_data()
    {
        // The switch lies between 200 and 201: at 200 the tiles show, at 201 the wide list does.
        // 238 and 76 are the two resting widths, and 120 is one the panel passes through while it
        // moves.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("expanded");
        QTest::newRow("238") << 238 << true;
        QTest::newRow("201") << 201 << true;
        QTest::newRow("200") << 200 << false;
        QTest::newRow("120") << 120 << false;
        QTest::newRow("76") << 76 << false;
    }

    void contentFollowsTheWidthNotTheFlag()
    {
        QFETCH(int, width);
        QFETCH(bool, expanded);
        Fixture f;
        // Sets the width without touching the controller, whose flag still says expanded in each
        // row.
        f.shell->sidebar()->setPanelWidth(width);
        QCOMPARE(f.shell->sidebar()->showsExpanded(), expanded);
        // isHidden looks at the widget's own state and not at its parents, and it must be the
        // exact opposite of the wide list being shown.
        QCOMPARE(f.shell->sidebar()->collapsed()->isHidden(), expanded);
        QCOMPARE(f.shell->sidebar()->geometry().left(), 14);
        // The content begins 14 for the left margin, the panel's width and a gap of 26 from the
        // edge: 278 at a width of 238, and 116 at 76.
        QCOMPARE(f.shell->contentArea()->geometry().left(), 14 + width + 26);
    }

    void theLastItemEnteredStaysHovered()
    {
        Fixture f;
        ExpandedSidebar* sidebar = f.shell->sidebar()->expanded();
        auto hovered = [&](int index) {
            // The cast works for items that are not selected. Items 4 and 5 qualify because the
            // dashboard stays selected here.
            return qobject_cast<ExpandedSidebarItem*>(sidebar->itemWidget(index))->isHovered();
        };
        auto enter = [&](int index) {
            QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(sidebar->itemWidget(index), &event);
        };
        auto leave = [&](int index) {
            QEvent event(QEvent::Leave);
            QApplication::sendEvent(sidebar->itemWidget(index), &event);
        };

        enter(4);
        QVERIFY(hovered(4));
        enter(5); // the new item's enter arrives before the old one's exit
        // The late leave of item 4 may clear the hover only if 4 is still the hovered item;
        // otherwise item 5 would lose its highlight while the pointer is on it.
        leave(4);
        QCOMPARE(f.shell->hoveredIndex(), 5);
        QVERIFY(hovered(5));
        QVERIFY(!hovered(4));
        leave(5);
        // -1 means that no item is hovered.
        QCOMPARE(f.shell->hoveredIndex(), -1);
        QVERIFY(!hovered(5));
    }

    void backRequests()
    {
        Fixture f;
        // At the dashboard's root: nothing changes, and the shell itself is never popped.
        QVERIFY(!f.shell->allowPop());
        f.frames.flush();
        QCOMPARE(f.page(), QStringLiteral("screen-0-1"));
        QCOMPARE(f.title(), QStringLiteral("Orvella"));

        // In a section with a page pushed: back inside the section first.
        f.clickItem(5);
        f.nested().push(new QLabel(QStringLiteral("supplier")));
        f.frames.flush();
        QVERIFY(!f.shell->allowPop());
        f.frames.flush();
        // The number 1 shows that the section's root page was kept. Going home further down makes
        // the dashboard anew as screen-0-2.
        QCOMPARE(f.page(), QStringLiteral("screen-5-1"));
        QCOMPARE(f.controller().selectedIndex(), 5);

        // At the section's root: to the dashboard.
        QVERIFY(!f.shell->allowPop());
        f.frames.flush();
        QCOMPARE(f.controller().selectedIndex(), 0);
        QCOMPARE(f.title(), QStringLiteral("Orvella"));
        QCOMPARE(f.page(), QStringLiteral("screen-0-2"));

        // A page on top that keeps the user (unsaved work) is not left.
        f.nested().push(new QLabel(QStringLiteral("form")));
        // The guard belongs to this one page and refuses to let it go, so the request ends there
        // and must not fall through to the dashboard.
        f.nested().setPopGuard(f.nested().currentPage(), [] { return false; });
        QVERIFY(!f.shell->allowPop());
        QCOMPARE(f.nested().depth(), 2);
    }

    void theMouseBackButtonIsABackRequest()
    {
        Fixture f;
        f.clickItem(2);
        // Pressed on the page and not on the header, and the section has only its root page, so
        // one press leads to the dashboard.
        QTest::mouseClick(f.nested().currentPage(), Qt::BackButton);
        f.frames.flush();
        QCOMPARE(f.controller().selectedIndex(), 0);
    }

    void socialLinksOpenOutsideTheApplication()
    {
        Fixture f;
        const QStringList names{QStringLiteral("social-facebook"), QStringLiteral("social-x"), QStringLiteral("social-linkedin")};
        for (const QString& name : names) {
            auto* button = f.shell->findChild<QToolButton*>(name);
            // The message names the button, since a plain failure inside the loop would not tell
            // which one is missing.
            QVERIFY2(button, qPrintable(name));
            QVERIFY(!button->toolTip().isEmpty());
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(f.fakes.urlLauncher->launched.size(), 3);
        // The launcher records the links in the order of the clicks, so position 1 belongs to
        // social-x.
        QCOMPARE(f.fakes.urlLauncher->launched.at(1), QUrl(QStringLiteral("https://x.com/orvella")));
        for (const QUrl& url : f.fakes.urlLauncher->launched)
            QCOMPARE(url.scheme(), QStringLiteral("https"));
        QCOMPARE(f.controller().selectedIndex(), 0);
    }

    // The shell from the keyboard: Tab reaches the selected item, Up and Down move the focus
    // (with a ring), Return opens the focused item and keeps the focus on it, Alt+Left goes
    // back where Back is offered.
    void theSidebarWorksFromTheKeyboard_data()
    {
        QTest::addColumn<bool>("collapsed");
        QTest::newRow("expanded") << false;
        QTest::newRow("collapsed") << true;
    }
    void theSidebarWorksFromTheKeyboard()
    {
        QFETCH(bool, collapsed);
        Fixture f;
        if (collapsed) {
            f.controller().setSidebarCollapsed(true);
            // Keys are sent only when the sidebar stands still, so the tiles are in place and able
            // to take the focus.
            QVERIFY(test::waitUntil([&] { return !f.shell->sidebar()->isAnimating(); }));
        }
        // Looks the item up on each call, because selecting a section can put another widget at
        // the same index.
        const auto item = [&](int index) -> QWidget* {
            return collapsed ? f.shell->sidebar()->collapsed()->itemWidget(index)
                             : f.shell->sidebar()->expanded()->itemWidget(index);
        };
        // An item without a ring widget counts the same as one whose ring is hidden.
        const auto ringShown = [](QWidget* w) {
            auto* ring = w->findChild<QWidget*>(QStringLiteral("focusRing"));
            return ring && ring->isVisible();
        };
        f.shell->activateWindow();
        // The focus starts on the shell itself, so a single Tab must go to the selected item.
        f.shell->setFocus();
        QTest::keyClick(f.shell.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), item(0));
        QVERIFY(ringShown(item(0)));

        // Each key goes to the item that should have the focus by then: 0 to 1, then 1 to 2.
        // Neither step selects a section.
        QTest::keyClick(item(0), Qt::Key_Down);
        QTest::keyClick(item(1), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), item(2));
        QVERIFY(ringShown(item(2)) && !ringShown(item(0)));
        QTest::keyClick(item(2), Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), item(1));
        QTest::keyClick(item(1), Qt::Key_Return);
        f.frames.flush();
        QCOMPARE(f.controller().selectedIndex(), 1);
        QCOMPARE(f.title(), QStringLiteral("Product List"));
        // Opening the section can replace the item's widget, so the focus has to be carried over
        // to the one that now stands at index 1.
        QCOMPARE(QApplication::focusWidget(), item(1));

        // A page pushed in the section, then Alt+Left twice: the page, then the dashboard.
        f.nested().push(new QLabel(QStringLiteral("form")));
        f.frames.flush();
        QTest::keyClick(item(1), Qt::Key_Left, Qt::AltModifier);
        f.frames.flush();
        QCOMPARE(f.nested().depth(), 1);
        QCOMPARE(f.controller().selectedIndex(), 1);
        QTest::keyClick(item(1), Qt::Key_Left, Qt::AltModifier);
        f.frames.flush();
        QCOMPARE(f.controller().selectedIndex(), 0);
        // At the dashboard's root the header offers no Back: Alt+Left does nothing.
        QTest::keyClick(f.shell.get(), Qt::Key_Left, Qt::AltModifier);
        f.frames.flush();
        QCOMPARE(f.controller().selectedIndex(), 0);
    }

    // Ctrl+F puts the focus in the page's search, whatever the page calls it; a closed search
    // bar opens first; a page without a search keeps the focus where it was.
    void ctrlFFocusesThePageSearch_data()
    {
        QTest::addColumn<QString>("search"); // the search field's object name; empty: none
        QTest::addColumn<bool>("bar");       // the search sits in a closed search bar
        QTest::addColumn<QString>("focused");
        // The last column is the name of the widget that should have the focus after Ctrl+F. In
        // the last row that is the field that had it before.
        QTest::newRow("product list") << "productSearchField" << false << "productSearchField";
        QTest::newRow("ledger party list") << "ledgerListSearch" << false << "ledgerListSearch";
        QTest::newRow("report") << "reportSearch" << false << "reportSearch";
        QTest::newRow("hr list (closed bar)") << "" << true << "globalSearchField";
        QTest::newRow("form without a search") << "" << false << "name";
    }
    void ctrlFFocusesThePageSearch()
    {
        QFETCH(QString, search);
        QFETCH(bool, bar);
        QFETCH(QString, focused);
        Fixture f;
        f.clickItem(1);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* name = new QLineEdit(page);
        name->setObjectName(QStringLiteral("name"));
        column->addWidget(name);
        GlobalSearchAppBar* searchBar = nullptr;
        if (bar) {
            searchBar = new GlobalSearchAppBar(QStringLiteral("Department"), false, QStringLiteral("Search"), page);
            // The bar only reports the tap, and its owner switches the search on or off. This
            // connection plays the part of the page.
            QObject::connect(searchBar, &GlobalSearchAppBar::searchTapped, searchBar,
                             [searchBar] { searchBar->setSearching(!searchBar->isSearching()); });
            column->addWidget(searchBar);
        }
        if (!search.isEmpty()) {
            auto* field = new QLineEdit(page);
            field->setObjectName(search);
            column->addWidget(field);
        }
        f.nested().push(page);
        f.frames.flush();
        f.shell->activateWindow();
        // Without an active window the application has no focus widget, and each check below would
        // fail.
        QVERIFY(QTest::qWaitForWindowActive(f.shell.get()));
        // Begins in an ordinary field, so a search that gets the focus can only have got it from
        // the shortcut.
        name->setFocus();
        QTest::keyClick(name, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        if (searchBar)
            QVERIFY(searchBar->isSearching());
    }

    // Escape goes back from a pushed page, as Alt+Left does, unless an open search or a dialog
    // takes it first; a section's root page stays.
    void escapeGoesBackFromAPushedPage_data()
    {
        // The second column is how deep the navigator is after Escape: 1 when the pushed page was
        // left, 2 when something else took the key or the page refused to go.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("depthAfter");
        QTest::newRow("pushed page") << "pushed" << 1;
        QTest::newRow("section root") << "root" << 1;
        QTest::newRow("search holding text") << "searchText" << 2;
        QTest::newRow("open search bar") << "searchBar" << 2;
        QTest::newRow("dialog open") << "dialog" << 2;
        QTest::newRow("page that keeps the user") << "guarded" << 2;
    }
    void escapeGoesBackFromAPushedPage()
    {
        QFETCH(QString, setup);
        QFETCH(int, depthAfter);
        Fixture f;
        f.clickItem(1);
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        auto* name = new QLineEdit(page);
        name->setObjectName(QStringLiteral("name"));
        column->addWidget(name);
        auto* search = new QLineEdit(page);
        search->setObjectName(QStringLiteral("partySearchField"));
        column->addWidget(search);
        auto* searchBar = new GlobalSearchAppBar(QStringLiteral("Department"), false, QStringLiteral("Search"), page);
        QObject::connect(searchBar, &GlobalSearchAppBar::searchTapped, searchBar,
                         [searchBar] { searchBar->setSearching(!searchBar->isSearching()); });
        // The bar is on display only in its own row, so it plays no part in how the others treat
        // Escape.
        searchBar->setVisible(setup == "searchBar");
        column->addWidget(searchBar);
        // In the root row nothing is pushed, and the section's own page stays on top.
        if (setup != "root") {
            f.nested().push(page);
            f.frames.flush();
        }
        f.shell->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.shell.get()));
        const int depth = f.nested().depth();
        QPointer<OverlayDialog> dialog;
        name->setFocus();
        if (setup == "searchText") {
            search->setFocus();
            search->setText(QStringLiteral("asha"));
        } else if (setup == "searchBar") {
            searchBar->setSearching(true);
            searchBar->searchField()->setFocus();
        } else if (setup == "dialog") {
            dialog = new OverlayDialog(f.shell.get());
            dialog->setContent(new QLabel(QStringLiteral("Are you sure?")));
            dialog->open();
            name->setFocus(); // the key may reach the page while the dialog is open
        } else if (setup == "guarded") {
            // Escape has to respect the guard just as other back requests do, so the page stays.
            f.nested().setPopGuard(page, [] { return false; });
        } else if (setup == "root") {
            // The page was not pushed and has no parent, so it is deleted here together with its
            // fields. The search field and the bar are gone too, and the checks on them below run
            // only in other rows.
            delete page;
            name = nullptr;
        }
        // In the root row the focused field may just have been deleted, and the key then goes to
        // the shell.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : f.shell.get();
        QTest::keyClick(target, Qt::Key_Escape);
        f.frames.flush();
        // Escape can only lower the depth, so the result is never more than it was before: min(2,
        // 1) = 1 for a pushed page, min(1, 1) = 1 for the root.
        QCOMPARE(f.nested().depth(), std::min(depth, depthAfter));
        // Whatever took the key, one Escape must not leave the section.
        QCOMPARE(f.controller().selectedIndex(), 1);
        // The key was used up by the field: it emptied the text, and the page stayed for a further
        // press.
        if (setup == "searchText")
            QCOMPARE(search->text(), QString());
        if (setup == "searchBar")
            QVERIFY(!searchBar->isSearching());
        // The QPointer would be null had the key led to the dialog being deleted.
        if (setup == "dialog")
            QVERIFY(dialog);
    }

    // Without a scroll bar the sidebar shows that items lie below the fold, until the list is
    // scrolled to its end.
    void theSidebarShowsThatItScrolls()
    {
        Fixture f;
        QWidget* settings = f.shell->sidebar()->expanded()->itemWidget(12);
        auto* list = f.shell->sidebar()->expanded()->findChild<QScrollArea*>();
        QVERIFY(settings && list);
        // Lets pending layout work run, since the positions measured below are wrong until the
        // list has been laid out.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // The bottom edge of the last item, measured in the viewport's coordinates while the list
        // is scrolled to the top.
        const int settingsBottom = settings->mapTo(list->viewport(), QPoint(0, settings->height())).y();
        // A condition of the test, not of the shell: if all items fitted into the 900 high window,
        // there would be nothing for the hint to point at.
        QVERIFY2(settingsBottom > list->viewport()->height(), "Settings is not below the fold");
        auto* hint = list->findChild<QWidget*>(QStringLiteral("sidebarMoreBelow"));
        QVERIFY(hint);
        QVERIFY(hint->isVisible());
        // The hint is placed in the scroll area itself and not in the scrolled content, so it
        // stays at the lower edge while the items move.
        QCOMPARE(hint->geometry().bottom(), list->rect().bottom());
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QVERIFY(!hint->isVisible());
        // Scrolling back up must bring the hint back; it is not a mark that goes away for good
        // once the end was seen.
        list->verticalScrollBar()->setValue(0);
        QVERIFY(hint->isVisible());
    }

    void stateOutlivesTheShell()
    {
        // Builds its own surroundings because two shells, one after the other, have to share the
        // same scope, container and scheduler, while the fixture ties one shell to one set.
        navigation::InstanceRegistry::Scope scope;
        ChannelRegistry registry;
        fakes::FakeServices services(registry);
        state::ProviderContainer container;
        navigation::FrameScheduler frames;
        frames.setAutoRun(false);
        {
            // The shell is built without a URL launcher here, and without a screens argument,
            // which is why the page below is a placeholder.
            PosMainShell shell(frames, container, nullptr);
            shell.onSelectItem(10, QStringLiteral("Business Reports"));
            shell.controller().setSidebarCollapsed(true);
            frames.flush();
        }
        // Work still queued by the destroyed shell has to run or be dropped without touching it,
        // before the second shell uses the same scheduler.
        frames.flush();
        PosMainShell again(frames, container, nullptr);
        // Nothing is selected in the second shell, and nothing is flushed after it is made:
        // section, page, title and button must be right when its constructor returns.
        QCOMPARE(again.controller().selectedIndex(), 10);
        QCOMPARE(again.nestedNavigator()->currentPage()->objectName(), QStringLiteral("placeholder-10"));
        QCOMPARE(again.header()->titleBlock()->title(), QStringLiteral("Business Reports"));
        QCOMPARE(again.header()->button()->toolTip(), QStringLiteral("Back"));
        // Checked without waiting, so a shell that starts collapsed must have its narrow width at
        // once and not animate down from 238.
        QCOMPARE(again.sidebar()->width(), 76);
    }
};

QTEST_MAIN(TestPosMainShell)
#include "test_pos_main_shell.moc"
