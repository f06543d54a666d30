/*
 * Checks that a repeating timer and an animation run only while the widget they are tied to can be
 * seen. A Window holds a navigator, a page and two tabs, and its cover() hides the widget in one
 * of six ways and undoes it again. The timer runs on a fake clock, so ticks are counted against
 * exact times without waiting. The same timeline is run for each way of hiding, and a second test
 * covers timers that were stopped.
 */
#include "core/navigation/navigator.h"
#include "core/platform/fakes/fake_app_lifecycle.h"
#include "core/platform/fakes/fake_clock.h"
#include "core/platform/repeating_timer.h"
#include "core/ui/shown_watch.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QtTest>

using namespace orvella;
using namespace std::chrono_literals;

namespace {

// What takes a widget from the user's eyes.
enum class Cover { PagePushedOverIt, PageOverItsTabs, OtherTab, WindowMinimised, WindowHidden, ApplicationPaused };

// A window with a navigator; on its page a stack of two tabs, the first holding the widget.
struct Window
{
    // Declared first because nav's initialiser takes its address; page stands before tabs for the
    // same reason.
    QWidget window;
    navigation::Navigator* nav = new navigation::Navigator(&window);
    QWidget* page = new QWidget;
    QStackedWidget* tabs = new QStackedWidget(page);
    QWidget* widget = new QWidget;
    fakes::FakeAppLifecycle lifecycle;

    Window()
    {
        (new QVBoxLayout(&window))->addWidget(nav);
        // With no fade a push or pop can be checked straight after the call.
        nav->setFadeDuration(0);
        (new QVBoxLayout(page))->addWidget(tabs);
        // The first widget added to a stack becomes its current one, so the watched tab is in
        // front until cover() picks index 1.
        tabs->addWidget(widget);
        tabs->addWidget(new QLabel(QStringLiteral("Dashboard")));
        nav->push(page);
        window.resize(400, 300);
    }

    void show()
    {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Calls go in pairs, on and then off: undoing a pushed page pops it, which needs the push to
    // have come first.
    void cover(Cover how, bool on)
    {
        switch (how) {
        case Cover::PagePushedOverIt:
            // The widget is the page itself here.
            if (on)
                nav->push(new QLabel(QStringLiteral("Over")));
            else
                QVERIFY(nav->pop());
            break;
        case Cover::PageOverItsTabs:
            if (on)
                nav->push(new QLabel(QStringLiteral("Product List")));
            else
                QVERIFY(nav->pop());
            break;
        case Cover::OtherTab:
            tabs->setCurrentIndex(on ? 1 : 0);
            break;
        case Cover::WindowMinimised:
            // Qt still reports a minimised window as visible, so the widget's own visibility does
            // not tell this case.
            window.setWindowState(on ? Qt::WindowMinimized : Qt::WindowNoState);
            break;
        case Cover::WindowHidden:
            window.setVisible(!on);
            break;
        case Cover::ApplicationPaused:
            // Nothing changes in the widgets here; the watch can learn of it only from the
            // lifecycle it was given.
            lifecycle.setState(on ? AppLifecycle::State::Paused : AppLifecycle::State::Resumed);
            break;
        }
    }
};

} // namespace

class TestShownWatch final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aTimerCountsOnlyWhileItsWidgetIsShown_data()
    {
        QTest::addColumn<Cover>("cover");
        QTest::newRow("a page pushed over it") << Cover::PagePushedOverIt;
        QTest::newRow("a page over its tabs") << Cover::PageOverItsTabs;
        QTest::newRow("another tab") << Cover::OtherTab;
        QTest::newRow("the window minimised") << Cover::WindowMinimised;
        QTest::newRow("the window hidden") << Cover::WindowHidden;
        QTest::newRow("the application paused") << Cover::ApplicationPaused;
    }

    void aTimerCountsOnlyWhileItsWidgetIsShown()
    {
        QFETCH(Cover, cover);
        Window w;
        // Both page cases push a page in the same way. They differ in what is watched: the page
        // itself, or a widget deeper inside it whose ancestor gets hidden.
        QWidget* watched = cover == Cover::PagePushedOverIt ? w.page : w.widget;
        fakes::FakeClock clock;
        RepeatingTimer timer(clock, 12s);
        int ticks = 0;
        connect(&timer, &RepeatingTimer::timeout, this, [&] { ++ticks; });
        ui::ShownWatch* watch = ui::holdWhileHidden(timer, watched, &w.lifecycle);
        QVariantAnimation sweep;
        sweep.setDuration(1000);
        // Loops without end, so a stop during the test can only come from the watch. The test
        // never starts it; animateWhileShown does that at the first showing.
        sweep.setLoopCount(-1);
        ui::animateWhileShown(&sweep, watched, &w.lifecycle);

        // Not yet on screen: held, and the animation waits.
        timer.start();
        QVERIFY(!watch->isShown());
        QCOMPARE(sweep.state(), QAbstractAnimation::Stopped);
        clock.advance(30s);
        QCOMPARE(ticks, 0);
        // First shown: a tick at once (a rhythm that began held), then every interval.
        w.show();
        QVERIFY(watch->isShown());
        QCOMPARE(ticks, 1);
        QCOMPARE(sweep.state(), QAbstractAnimation::Running);
        // Ticks at 12 s and 24 s after the showing join the first one, which makes 3.
        clock.advance(24s);
        QCOMPARE(ticks, 3);

        // Five seconds into an interval, so that a timer resuming the old interval would tick
        // after 7 s and be caught below.
        clock.advance(5s);
        w.cover(cover, true);
        QVERIFY(!watch->isShown());
        QVERIFY(!timer.isActive());
        QCOMPARE(sweep.state(), QAbstractAnimation::Paused);
        clock.advance(60s);
        QCOMPARE(ticks, 3);

        w.cover(cover, false);
        QVERIFY(watch->isShown());
        QCOMPARE(ticks, 4); // at once
        QCOMPARE(sweep.state(), QAbstractAnimation::Running);
        clock.advance(11999ms);
        QCOMPARE(ticks, 4); // the whole interval anew, not the 7 s left before the cover
        clock.advance(1ms);
        QCOMPARE(ticks, 5);
    }

    // Being shown again must not revive a timer that its owner stopped while it was held.
    void aStoppedTimerStaysStoppedWhenShownAgain()
    {
        Window w;
        w.show();
        fakes::FakeClock clock;
        RepeatingTimer timer(clock, 12s);
        int ticks = 0;
        connect(&timer, &RepeatingTimer::timeout, this, [&] { ++ticks; });
        // No lifecycle is passed, so only the widget's visibility counts here.
        ui::holdWhileHidden(timer, w.widget);
        timer.start();
        w.cover(Cover::OtherTab, true);
        timer.stop();
        w.cover(Cover::OtherTab, false);
        clock.advance(60s);
        QCOMPARE(ticks, 0);
        // Stopping from its own tick ends the rhythm there.
        connect(&timer, &RepeatingTimer::timeout, &timer, &RepeatingTimer::stop);
        // The 60 s would hold five intervals of 12 s, yet the stop connected to the timeout leaves
        // a single tick.
        timer.start();
        clock.advance(60s);
        QCOMPARE(ticks, 1);
    }
};

QTEST_MAIN(TestShownWatch)
#include "test_shown_watch.moc"
