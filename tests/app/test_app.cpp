#include <QScrollBar>
#include <QListWidget>
#include <QTest>

#include "app/placeholder_screen.h"
#include "app/route_table.h"
#include "app/varnoset_app.h"
#include "core/navigation/navigator.h"
#include "core/navigation/unknown_route_error.h"
#include "core/platform/fakes/fake_reachability.h"
#include "core/platform/fakes/fake_services.h"
#include "core/ui/loading_overlay_host.h"
#include "core/ui/screen_scale.h"
#include "l10n/s.h"
#include "support/wait.h"

using namespace orvella;

class TestApp final : public QObject
{
    Q_OBJECT
private slots:
    void routeNamesMatchExactly_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("known");
        QTest::newRow("products") << "/Products" << true;
        QTest::newRow("lower case") << "/products" << false;
        QTest::newRow("with space") << "/Due List" << true;
        QTest::newRow("space dropped") << "/DueList" << false;
        QTest::newRow("slashes") << "/Loss/Profit" << true;
        QTest::newRow("trailing blank") << "/tax " << false;
        QTest::newRow("pos sale") << "/Pos Sale" << true;
    }
    void routeNamesMatchExactly()
    {
        QFETCH(QString, route);
        QFETCH(bool, known);
        ChannelRegistry registry;
        fakes::FakeServices fakes(registry);
        app::VarnosetApp root(registry);
        navigation::Navigator& nav = root.rootNavigator();
        QCOMPARE(nav.hasRoute(route), known);
        const int depth = nav.depth();
        if (known) {
            nav.push(route);
            QCOMPARE(nav.depth(), depth + 1);
            QCOMPARE(nav.currentRoute()->name(), route);
        } else {
            QVERIFY_THROWS_EXCEPTION(navigation::UnknownRouteError, nav.push(route));
            QCOMPARE(nav.depth(), depth);
        }
    }

    void tableHasTheTwentyFiveRoutes()
    {
        QCOMPARE(app::appRouteNames().size(), 25);
        QCOMPARE(app::appRouteNames().removeDuplicates(), 0);
    }

    void withoutATokenTheSplashLeadsToSignIn()
    {
        ChannelRegistry registry;
        fakes::FakeServices fakes(registry);
        fakes.reachability->setOnline(true);
        app::VarnosetApp root(registry);
        root.resize(1440, 900);
        root.show();
        QVERIFY(test::waitUntil([&] {
            return root.rootNavigator().currentRoute()
                && root.rootNavigator().currentRoute()->name() == QStringLiteral("/loginForm");
        }, 10000));
        QCOMPARE(root.rootNavigator().depth(), 1);
        QVERIFY(root.findChild<QWidget*>(QStringLiteral("signInEmail")));
    }

    void startsOnTheFirstScreenWithOverlayAndEnglish()
    {
        ChannelRegistry registry;
        fakes::FakeServices fakes(registry);
        app::VarnosetApp root(registry);
        root.resize(1440, 900);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        QCOMPARE(root.rootNavigator().depth(), 1);
        QVERIFY(root.findChild<ui::LoadingOverlayHost*>());
        QCOMPARE(root.windowTitle(), QStringLiteral("Varnoset"));
        QCOMPARE(AppContext::of(root.rootNavigator().currentPage()), &root.context());
        QVERIFY(root.context().session && root.context().sessionContext);
        // The message class is loaded before the first screen.
        QVERIFY(S::maybeCurrent() != nullptr);
    }

    void designSizeFollowsTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QSizeF>("design");
        QTest::newRow("1024") << 1024 << QSizeF(1440, 900);
        QTest::newRow("1023") << 1023 << QSizeF(800, 1200);
        QTest::newRow("600") << 600 << QSizeF(800, 1200);
        QTest::newRow("599") << 599 << QSizeF(375, 812);
    }
    void designSizeFollowsTheWindow()
    {
        QFETCH(int, width);
        QFETCH(QSizeF, design);
        ChannelRegistry registry;
        fakes::FakeServices fakes(registry);
        app::VarnosetApp root(registry);
        root.resize(1440, 900);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        root.resize(width, 800);
        QVERIFY(test::waitUntil([&] { return root.scale().designSize() == design; }));
    }

    void listsDragWithoutScrollBars()
    {
        ChannelRegistry registry;
        fakes::FakeServices fakes(registry);
        app::VarnosetApp root(registry);
        auto* list = new QListWidget(&root);
        for (int i = 0; i < 100; ++i)
            list->addItem(QString::number(i));
        root.resize(800, 600);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        list->show();
        QCoreApplication::processEvents();
        QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
};

QTEST_MAIN(TestApp)
#include "test_app.moc"
