/*
 * Checks a navigator that keeps a stack of page widgets, together with the after-frame scheduler
 * and the instance registry. Tests built on Fixture start with an empty navigator whose route
 * table makes labels, drive it through pushes, pops and replacements, then compare the stack with
 * the event lines the Journal collected. Page deletion, awaited results and automatic scheduler
 * runs come on later event loop turns, so those checks wait instead of comparing at once. The
 * double-click test feeds mouse events with its own timestamps through a real window and hands its
 * clock on to the next data row.
 */
#include "core/navigation/frame_scheduler.h"
#include "core/navigation/instance_registry.h"
#include "core/navigation/navigator.h"
#include "core/navigation/pop_guard.h"
#include "core/navigation/unknown_route_error.h"

#include "support/request_barrier.h"
#include "support/wait.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStyleHints>
#include <QVBoxLayout>
#include <QTest>

#include <memory>
#include <stdexcept>

using namespace orvella::navigation;

namespace {

// The object name repeats the text because shown() identifies a page by its object name. The label
// has no parent; the navigator it is pushed to takes care of deleting it, as pushPopAndCanPop
// checks.
QLabel* labelled(const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(text);
    return label;
}

RouteTable table()
{
    RouteTable routes;
    // Both "/Sales" and "/Sales List" are here, so a lookup that matched by prefix would open the
    // wrong page.
    for (const QString& name : {QStringLiteral("/loginForm"), QStringLiteral("/posHome"), QStringLiteral("/Products"),
                                QStringLiteral("/Sales List"), QStringLiteral("/Sales"),
                                QStringLiteral("/salesCustomer")}) {
        // The page is named after the settings it was opened with, not after the captured loop
        // name, so shown() also proves that the navigator passed the requested name to the
        // factory.
        routes.insert(name, [](const RouteSettings& settings) { return labelled(settings.name); });
    }
    return routes;
}

// Gives an empty string when the navigator has no page, so a comparison fails cleanly instead of
// dereferencing null.
QString shown(const Navigator& navigator)
{
    return navigator.currentPage() ? navigator.currentPage()->objectName() : QString();
}

QString nameOf(const Route* route)
{
    // Keeps two cases apart in the journal: "-" means there is no route at all, "<page>" a route
    // that was pushed without a name.
    return route ? (route->name().isEmpty() ? QStringLiteral("<page>") : route->name()) : QStringLiteral("-");
}

// Writes down every event as "push /b over /a" and so on.
class Journal final : public NavigatorObserver
{
public:
    void didPush(const Route& route, const Route* previous) override
    {
        events << QStringLiteral("push %1 over %2").arg(nameOf(&route), nameOf(previous));
    }
    void didPop(const Route& route, const Route* previous) override
    {
        events << QStringLiteral("pop %1 to %2").arg(nameOf(&route), nameOf(previous));
    }
    void didRemove(const Route& route, const Route* previous) override
    {
        events << QStringLiteral("remove %1 above %2").arg(nameOf(&route), nameOf(previous));
    }
    void didReplace(const Route* fresh, const Route* old) override
    {
        // The arguments arrive new route first, but the text puts the old one first: replacing
        // /Products with /Sales reads "replace /Products by /Sales".
        events << QStringLiteral("replace %1 by %2").arg(nameOf(old), nameOf(fresh));
    }
    QStringList events;
};

// A page that is its own guard: pushing it is enough for maybePop() to ask it, with no
// setPopGuard() call. It refuses until a test sets allow, and asked counts the requests.
class GuardedPage final : public QWidget, public PopGuard
{
public:
    bool allow = false;
    int asked = 0;
    bool allowPop() override
    {
        ++asked;
        return allow;
    }
};

struct Fixture
{
    Navigator navigator{table()};
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    // Attached before any push, so the journal also holds the first route's event. Tests
    // interested in a later step clear events just before it.
    Fixture() { navigator.addObserver(journal); }
};

// Takes the task by value so that the coroutine frame keeps it alive while suspended; out is a
// reference and must outlive the wait. Callers drop the returned task, which is fine because a
// QCoro task starts running at once and carries on without its handle. The two layers of out
// differ: an empty optional means still waiting, an optional holding an empty std::any means
// completed without a result.
QCoro::Task<void> awaitResult(QCoro::Task<std::any> pushed, std::optional<std::any>& out)
{
    out = co_await pushed;
}

} // namespace

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once per row
// it added; the _data slots are not tests themselves.
class TestNavigator final : public QObject
{
    Q_OBJECT

private slots:
    void namedRoutesMatchExactly_data();
    void namedRoutesMatchExactly();
    void pushPopAndCanPop();
    void replaceAllByNameAndByPage();
    void pushAndRemoveUntilKeepsLowerRoutes();
    void pushReplacementReportsReplace();
    void popGuardRefusesBackRequests();
    void awaitedResult();
    void pagesPushedByValueFadeIn();
    void navigatorOfFindsNearest();
    void frameSchedulerRunsInOrderAfterTheTurn();
    void instanceRegistry();
    void aDoubleClickStaysOffThePageItOpened_data();
    void aDoubleClickStaysOffThePageItOpened();
};

void TestNavigator::namedRoutesMatchExactly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::newRow("exact") << "/Products" << true;
    QTest::newRow("with a space") << "/Sales List" << true;
    QTest::newRow("other case") << "/products" << false;
    QTest::newRow("trailing space") << "/Sales List " << false;
    QTest::newRow("no slash") << "Products" << false;
    QTest::newRow("empty") << "" << false;
}

void TestNavigator::namedRoutesMatchExactly()
{
    QFETCH(QString, name);
    QFETCH(bool, known);
    Fixture f;
    // Gives the stack a known bottom: a good name must raise the depth to 2, a bad one must leave
    // it at 1 with this page still on top.
    f.navigator.push(QStringLiteral("/posHome"));
    QCOMPARE(f.navigator.hasRoute(name), known);
    if (known) {
        f.navigator.push(name);
        QCOMPARE(shown(f.navigator), name);
        QCOMPARE(f.navigator.depth(), 2);
    } else {
        // Only UnknownRouteError is caught; another exception type would escape and fail the test.
        // QFAIL returns from the function, so the checks after the catch run only when the error
        // was thrown.
        try {
            f.navigator.push(name);
            QFAIL("an unknown route was pushed");
        } catch (const UnknownRouteError& e) {
            QCOMPARE(e.routeName(), name);
        }
        // Nothing changed.
        QCOMPARE(f.navigator.depth(), 1);
        QCOMPARE(shown(f.navigator), QStringLiteral("/posHome"));
        QCOMPARE(f.journal->events, QStringList{"push /posHome over -"});
    }
}

void TestNavigator::pushPopAndCanPop()
{
    Fixture f;
    QVERIFY(!f.navigator.canPop());
    // On an empty stack pop() reports false instead of failing.
    QVERIFY(!f.navigator.pop());
    f.navigator.push(QStringLiteral("/posHome"));
    QVERIFY(!f.navigator.canPop());
    QVERIFY(!f.navigator.pop()); // the last route stays
    // The QPointer turns null when the widget is destroyed, which is how the test sees that the
    // popped page was deleted. That may happen after pop() returns, hence the wait further down.
    QPointer<QWidget> detail = labelled("detail");
    f.navigator.push(detail, {QStringLiteral("Details"), {}});
    QVERIFY(f.navigator.canPop());
    QCOMPARE(f.navigator.currentPage(), detail.data());
    QCOMPARE(f.navigator.currentRoute()->name(), QStringLiteral("Details"));
    QVERIFY(f.navigator.pop());
    QCOMPARE(shown(f.navigator), QStringLiteral("/posHome"));
    QVERIFY(!f.navigator.canPop());
    QVERIFY(orvella::test::waitUntil([&] { return detail.isNull(); }));
    QCOMPARE(f.journal->events, (QStringList{"push /posHome over -", "push Details over /posHome",
                                             "pop Details to /posHome"}));
}

void TestNavigator::replaceAllByNameAndByPage()
{
    Fixture f;
    f.navigator.push(QStringLiteral("/posHome"));
    f.navigator.push(QStringLiteral("/Products"));
    QPointer<QWidget> products = f.navigator.currentPage();
    std::optional<std::any> productsResult;
    f.navigator.push(labelled("form"));
    f.journal->events.clear();

    f.navigator.replaceAll(QStringLiteral("/loginForm"));
    QCOMPARE(f.navigator.depth(), 1);
    QCOMPARE(shown(f.navigator), QStringLiteral("/loginForm"));
    QVERIFY(!f.navigator.canPop());
    // The new route is pushed over the old top first, then the old ones go from the top down, each
    // naming the route that was beneath it. With /posHome, /Products and an unnamed page on the
    // stack that makes one push and three removals.
    QCOMPARE(f.journal->events, (QStringList{"push /loginForm over <page>", "remove <page> above /Products",
                                             "remove /Products above /posHome", "remove /posHome above -"}));
    QVERIFY(orvella::test::waitUntil([&] { return products.isNull(); }));

    f.journal->events.clear();
    f.navigator.replaceAll(labelled("signIn"));
    // One entry with an empty name: the page was given without settings, so its route is unnamed.
    QCOMPARE(f.navigator.routeNames(), QStringList{QString()});
    QCOMPARE(shown(f.navigator), QStringLiteral("signIn"));
    QCOMPARE(f.journal->events, (QStringList{"push <page> over /loginForm", "remove /loginForm above -"}));
}

void TestNavigator::pushAndRemoveUntilKeepsLowerRoutes()
{
    Fixture f;
    f.navigator.push(QStringLiteral("/posHome"));
    f.navigator.push(QStringLiteral("/Products"));
    f.navigator.push(QStringLiteral("/Sales"));
    f.journal->events.clear();
    // Routes are removed downward from the old top until the predicate holds, and the matching
    // route stays: /Sales and /Products go, /posHome is kept under /Sales List.
    f.navigator.pushAndRemoveUntil(QStringLiteral("/Sales List"), Navigator::withName(QStringLiteral("/posHome")));
    QCOMPARE(f.navigator.routeNames(), (QStringList{"/posHome", "/Sales List"}));
    QCOMPARE(f.journal->events, (QStringList{"push /Sales List over /Sales", "remove /Sales above /Products",
                                             "remove /Products above /posHome"}));

    // A predicate that matches the top route already removes nothing.
    f.journal->events.clear();
    f.navigator.pushAndRemoveUntil(labelled("x"), [](const Route&) { return true; }, {QStringLiteral("x"), {}});
    QCOMPARE(f.navigator.depth(), 3);
    QCOMPARE(f.journal->events, QStringList{"push x over /Sales List"});
}

void TestNavigator::pushReplacementReportsReplace()
{
    Fixture f;
    f.navigator.push(QStringLiteral("/posHome"));
    f.navigator.push(QStringLiteral("/Products"));
    std::optional<std::any> replacedResult;
    // The replaced route completes empty.
    auto products = f.navigator.currentRoute()->result();
    // The result task was fetched while /Products was still current; after the replacement
    // currentRoute() is /Sales and the old route can no longer be reached this way.
    awaitResult(std::move(products), replacedResult);
    f.journal->events.clear();
    f.navigator.pushReplacement(QStringLiteral("/Sales"), QStringLiteral("arg"));
    QCOMPARE(f.navigator.routeNames(), (QStringList{"/posHome", "/Sales"}));
    QCOMPARE(std::any_cast<QString>(f.navigator.currentRoute()->settings().arguments), QStringLiteral("arg"));
    // A replacement is reported as one event, with no separate push or removal.
    QCOMPARE(f.journal->events, QStringList{"replace /Products by /Sales"});
    QVERIFY(orvella::test::waitUntil([&] { return replacedResult.has_value(); }));
    // The outer optional is filled, so the wait ended, while the inner std::any is empty because
    // the replaced route gave no value.
    QVERIFY(!replacedResult->has_value());
}

void TestNavigator::popGuardRefusesBackRequests()
{
    Fixture f;
    f.navigator.push(QStringLiteral("/posHome"));
    auto* guarded = new GuardedPage;
    f.navigator.push(guarded);
    // A refusal makes maybePop() return false and leaves the page in place; the guard is asked
    // once per request.
    QVERIFY(!f.navigator.maybePop());
    QCOMPARE(guarded->asked, 1);
    QCOMPARE(f.navigator.depth(), 2);
    guarded->allow = true;
    QVERIFY(f.navigator.maybePop());
    QCOMPARE(f.navigator.depth(), 1);

    // A guard set by function; pop() itself does not ask it.
    int asked = 0;
    bool allow = false;
    QWidget* form = labelled("form");
    f.navigator.push(form);
    // This guard is registered for a page widget, so a plain QLabel can have one without
    // implementing PopGuard.
    f.navigator.setPopGuard(form, [&] {
        ++asked;
        return allow;
    });
    QVERIFY(!f.navigator.maybePop());
    QCOMPARE(f.navigator.depth(), 2);
    QVERIFY(f.navigator.pop());
    // Still 1, from the refused maybePop(): the pop() that followed went past the guard although
    // allow was false.
    QCOMPARE(asked, 1);

    // The root page's guard hears a back request even though nothing could be popped.
    int rootAsked = 0;
    f.navigator.setPopGuard(f.navigator.currentPage(), [&] {
        ++rootAsked;
        return false;
    });
    QVERIFY(!f.navigator.maybePop());
    QCOMPARE(rootAsked, 1);
}

void TestNavigator::awaitedResult()
{
    Fixture f;
    f.navigator.push(QStringLiteral("/posHome"));
    std::optional<std::any> picked;
    // The task returned by push() completes when the pushed route leaves the stack, so the caller
    // can wait for what that page hands back.
    awaitResult(f.navigator.push(QStringLiteral("/salesCustomer")), picked);
    QVERIFY(f.navigator.pop(QStringLiteral("Walk-in customer")));
    QVERIFY(!picked); // never inside the pop itself
    QVERIFY(orvella::test::waitUntil([&] { return picked.has_value(); }));
    QCOMPARE(resultAs<QString>(*picked), QStringLiteral("Walk-in customer"));
    // Asking for a type the result does not hold gives nullopt instead of throwing
    // std::bad_any_cast.
    QCOMPARE(resultAs<int>(*picked), std::nullopt);

    // Removed without a pop: an empty result.
    std::optional<std::any> dropped;
    awaitResult(f.navigator.push(labelled("picker")), dropped);
    f.navigator.replaceAll(QStringLiteral("/loginForm"));
    QVERIFY(orvella::test::waitUntil([&] { return dropped.has_value(); }));
    QVERIFY(!dropped->has_value());

    // A destroyed navigator lets its waiting screens go on.
    std::optional<std::any> orphan;
    {
        // Destroyed at the end of this block with /Products still on its stack. Its waiting
        // coroutine must resume all the same, or a screen awaiting the result would hang; orphan
        // is declared outside so that it outlives the navigator.
        Navigator temporary(table());
        temporary.push(QStringLiteral("/posHome"));
        awaitResult(temporary.push(QStringLiteral("/Products")), orphan);
    }
    QVERIFY(orvella::test::waitUntil([&] { return orphan.has_value(); }));
}

void TestNavigator::pagesPushedByValueFadeIn()
{
    Fixture f;
    f.navigator.push(QStringLiteral("/posHome"));
    QCOMPARE(f.navigator.currentPage()->graphicsEffect(), nullptr); // named routes: no fade
    QWidget* screenPage = labelled("form");
    f.navigator.push(screenPage);
    QCOMPARE(screenPage->graphicsEffect(), nullptr); // a screen's own page push: no fade

    QWidget* page = labelled("signIn");
    // The third setting asks for the fade. The page starts fully transparent but is already the
    // current one, so callers need not wait for the animation.
    f.navigator.push(page, RouteSettings{QString(), {}, true});
    QCOMPARE(f.navigator.currentPage(), page); // current at once
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(page->graphicsEffect());
    QVERIFY(effect);
    QCOMPARE(effect->opacity(), 0.0);
    // The animation is found by object name among the page's children, so renaming it or giving it
    // another parent breaks this lookup.
    auto* animation = page->findChild<QPropertyAnimation*>(QStringLiteral("pageFadeIn"));
    QVERIFY(animation);
    QCOMPARE(animation->duration(), 300);
    QCOMPARE(animation->propertyName(), QByteArray("opacity"));
    QCOMPARE(animation->endValue().toDouble(), 1.0);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);

    // The sign-in page after sign-out: a named route, opened by value, fading.
    f.navigator.replaceAllFadingIn(QStringLiteral("/posHome"));
    QVERIFY(f.navigator.currentPage()->graphicsEffect());
    QCOMPARE(f.navigator.depth(), 1);

    // Once faded in, the page paints without the effect.
    f.navigator.setFadeDuration(1);
    QWidget* quick = labelled("quick");
    f.navigator.push(quick, RouteSettings{QString(), {}, true});
    QVERIFY(orvella::test::waitUntil([&] { return quick->graphicsEffect() == nullptr; }));
    // Zero skips the animation altogether: no effect is there even directly after the call, so
    // nothing has to be waited for.
    f.navigator.setFadeDuration(0);
    QWidget* instant = labelled("instant");
    f.navigator.replaceAll(instant, RouteSettings{QString(), {}, true});
    QCOMPARE(instant->graphicsEffect(), nullptr);
}

void TestNavigator::navigatorOfFindsNearest()
{
    QWidget window;
    auto* root = new Navigator(table(), &window);
    auto* shell = new QWidget;
    root->push(shell);
    auto* nested = new Navigator(shell);
    auto* page = new QWidget;
    nested->push(page);
    auto* inner = new QWidget(page);
    // The lookup goes up through the parents. The inner widget meets nested first; shell contains
    // nested but sits inside root, so it gets root; the window has a navigator only below it and
    // gets null.
    QCOMPARE(Navigator::of(inner), nested);
    QCOMPARE(Navigator::of(shell), root);
    QCOMPARE(Navigator::of(&window), nullptr);
}

void TestNavigator::frameSchedulerRunsInOrderAfterTheTurn()
{
    FrameScheduler scheduler;
    QStringList ran;
    // Queues another task while it runs. That one has to wait behind the tasks already queued, so
    // "second" comes before it.
    scheduler.addPostFrameCallback([&] {
        ran << "first";
        scheduler.addPostFrameCallback([&] { ran << "queued while running"; });
    });
    auto* context = new QObject;
    // Tied to a context object that is deleted before the turn ends, so this task must be dropped
    // without being called.
    scheduler.addPostFrameCallback(context, [&] { ran << "gone"; });
    scheduler.addPostFrameCallback([] { throw std::runtime_error("broken task"); });
    scheduler.addPostFrameCallback([&] { ran << "second"; });
    delete context;
    QVERIFY(ran.isEmpty()); // nothing runs inside the call
    // The task whose context is gone still counts until the queue is run: first, gone, the
    // throwing one and second make 4.
    QCOMPARE(scheduler.pendingCount(), 4);

    // Has to be set before the tasks run. Qt Test also fails the test if the announced message
    // does not appear, so this proves that the exception was caught and logged.
    QTest::ignoreMessage(QtWarningMsg, "after-frame task failed: broken task");
    QVERIFY(orvella::test::waitUntil([&] { return ran.size() == 3; }));
    // A failing task costs the others nothing; one added meanwhile comes after those before it.
    QCOMPARE(ran, (QStringList{"first", "second", "queued while running"}));

    // Held for the test: flush() runs everything, including what the tasks queue.
    scheduler.setAutoRun(false);
    ran.clear();
    scheduler.addPostFrameCallback([&] {
        ran << "a";
        scheduler.addPostFrameCallback([&] { ran << "c"; });
    });
    scheduler.addPostFrameCallback([&] { ran << "b"; });
    // Lets the event loop turn, to show that with automatic running off the tasks wait for
    // flush().
    orvella::test::drainEvents();
    QVERIFY(ran.isEmpty());
    // The count includes the task queued during the flush: a and b were waiting, c was added by a
    // and ran last.
    QCOMPARE(scheduler.flush(), 3);
    QCOMPARE(ran, (QStringList{"a", "b", "c"}));
}

void TestNavigator::instanceRegistry()
{
    struct Controller
    {
        int id;
    };
    // Puts a fresh registry in place as the global one for as long as this object lives, so
    // registrations here do not leak into other tests.
    InstanceRegistry::Scope scope;
    auto& registry = InstanceRegistry::global();
    QCOMPARE(&registry, &scope.registry());
    QVERIFY(!registry.isRegistered<Controller>());
    QCOMPARE(registry.find<Controller>(), nullptr);

    Controller& first = registry.put(std::make_unique<Controller>(Controller{1}), Registration::Permanent);
    QVERIFY(registry.isRegistered<Controller>());
    QCOMPARE(registry.find<Controller>(), &first);
    // A permanent registration is never replaced or removed...
    QCOMPARE(&registry.put(std::make_unique<Controller>(Controller{2})), &first);
    QVERIFY(!registry.remove<Controller>());
    // ...and a lookup that finds it creates nothing.
    bool created = false;
    // The factory is called only when nothing is registered, and created records whether that
    // happened.
    auto& found = registry.findOrPut<Controller>(
        [&] {
            created = true;
            return std::make_unique<Controller>(Controller{3});
        },
        Registration::Temporary);
    QCOMPARE(&found, &first);
    QVERIFY(!created);

    struct Helper
    {
        int id;
    };
    registry.put(std::make_unique<Helper>(Helper{1}));
    registry.put(std::make_unique<Helper>(Helper{2})); // temporary: replaced
    QCOMPARE(registry.find<Helper>()->id, 2);
    QVERIFY(registry.remove<Helper>());
    QVERIFY(!registry.isRegistered<Helper>());

    {
        // Scopes nest: the inner one starts without the outer registrations, and its end makes the
        // outer registry global again.
        InstanceRegistry::Scope inner;
        QVERIFY(!InstanceRegistry::global().isRegistered<Controller>());
    }
    QCOMPARE(&InstanceRegistry::global(), &registry);
}


namespace {

// What the window system sends for one mouse button event at `time` (its own clock): the
// application makes the double-click event itself when a press follows the last one soon.
void systemMouse(QWidget* window, QPoint at, QEvent::Type type, int time)
{
    QWindow* handle = window->windowHandle();
    // The held buttons describe the state after the event: left is down after a press, nothing is
    // down after a release. The button that changed is left in both cases.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    // Goes in at the window level, where Qt compares timestamps and picks the widget under the
    // point. Sending events straight to a button would skip both and prove nothing here. The
    // window must have been shown, as it has no handle before that.
    qt_handleMouseEvent(handle, at, handle->mapToGlobal(QPointF(at)), held, Qt::LeftButton, type, Qt::NoModifier, time);
    QCoreApplication::processEvents();
}

} // namespace

void TestNavigator::aDoubleClickStaysOffThePageItOpened_data()
{
    QTest::addColumn<QString>("change");
    // The form's Save pops it: the list's "Add" sits where Save was.
    QTest::newRow("save pops the form") << "pop";
    // A quick sale replaces its form by the invoice, whose Print sits under the pointer.
    QTest::newRow("save shows the invoice") << "replace";
    // Log Out replaces everything by the sign-in page, whose e-mail field sits there.
    QTest::newRow("log out shows sign-in") << "signOut";
}

// A real double click on a Save whose answer changes the page: the second press lands on the
// page that came and must do nothing there; a click a moment later does its work.
void TestNavigator::aDoubleClickStaysOffThePageItOpened()
{
    QFETCH(QString, change);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* nav = new Navigator(&window);
    nav->setFadeDuration(0);
    layout->addWidget(nav);
    window.resize(300, 200);

    // Every page is one control filling it, so all of them sit under the same point.
    int adds = 0;
    int saves = 0;
    int prints = 0;
    auto* list = new QPushButton(QStringLiteral("+ Add"));
    QObject::connect(list, &QPushButton::clicked, list, [&adds] { ++adds; });
    auto* form = new QPushButton(QStringLiteral("Save"));
    auto* print = new QPushButton(QStringLiteral("Print"));
    QObject::connect(print, &QPushButton::clicked, print, [&prints] { ++prints; });
    // Sign-in: the e-mail field has the focus; its button sits under the pointer.
    int signIns = 0;
    auto* signIn = new QWidget;
    auto* email = new QLineEdit(signIn);
    auto* signInButton = new QPushButton(QStringLiteral("Sign in"), signIn);
    // Makes the button accept focus by click on platforms where push buttons normally do not;
    // otherwise the later check that the e-mail field keeps its focus could not fail.
    signInButton->setFocusPolicy(Qt::StrongFocus);
    signInButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* signInLayout = new QVBoxLayout(signIn);
    signInLayout->setContentsMargins(0, 0, 0, 0);
    signInLayout->addWidget(email);
    // The stretch gives the button all the height the field leaves, so the centre of the page
    // falls on the button and not on the field.
    signInLayout->addWidget(signInButton, 1);
    QObject::connect(signInButton, &QPushButton::clicked, signInButton, [&signIns] { ++signIns; });
    // The answer comes on a later turn, as a server's does.
    QObject::connect(form, &QPushButton::clicked, form, [&, nav] {
        ++saves;
        // The change waits for the timer, so the Save button is not taken away while its own click
        // is still being handled. The navigator is the timer's context because it stays through
        // the change, while the form goes.
        QTimer::singleShot(0, nav, [&, nav] {
            if (change == "pop")
                nav->pop();
            else if (change == "replace")
                [[maybe_unused]] auto shown = nav->pushReplacement(print);
            else
                [[maybe_unused]] auto shown = nav->replaceAll(signIn);
        });
    });
    // The list lies under the form, so popping the form uncovers it in the "pop" row.
    nav->push(list);
    nav->push(form);
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window; without this the hasFocus() checks would fail for the
    // wrong reason.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* next = signIn;
    if (change != "signOut")
        next = change == "pop" ? list : print;

    // press, release, press (and the double click), release, 80 ms apart.
    const QPoint at = form->mapTo(&window, form->rect().center());
    // Starts well past the last timestamp used, so the first press cannot pair with a click from
    // an earlier data row.
    int time = QTest::lastMouseTimestamp + 1000;
    systemMouse(&window, at, QEvent::MouseButtonPress, time);
    systemMouse(&window, at, QEvent::MouseButtonRelease, time += 80);
    QCOMPARE(saves, 1);
    // Runs the event loop until the page has changed. However long that really takes, the event
    // times stay as given: with the first press at t, the second comes at t + 160.
    QTRY_COMPARE(nav->currentPage(), next);
    if (change == "signOut") {
        // Puts the focus in the field before the second press, which must neither click the button
        // nor move the focus to it.
        email->setFocus();
        QVERIFY(email->hasFocus());
    }
    systemMouse(&window, at, QEvent::MouseButtonPress, time += 80);
    systemMouse(&window, at, QEvent::MouseButtonRelease, time += 80);
    QCOMPARE(saves, 1);
    QCOMPARE(adds, 0);
    QCOMPARE(prints, 0);
    QCOMPARE(signIns, 0);
    if (change == "signOut")
        QVERIFY(email->hasFocus());

    // A moment later the same place takes its click.
    time += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
    systemMouse(&window, at, QEvent::MouseButtonPress, time);
    systemMouse(&window, at, QEvent::MouseButtonRelease, time += 80);
    // The sum covers all three rows: only the page on show can be clicked, so exactly one counter
    // goes from 0 to 1, for example prints in the "replace" row.
    QCOMPARE(adds + prints + signIns, 1);

    // A double click made wholly on a page is the user's own: both of its clicks count.
    auto* again = new QPushButton(QStringLiteral("Again"));
    int agains = 0;
    QObject::connect(again, &QPushButton::clicked, again, [&agains] { ++agains; });
    [[maybe_unused]] auto pushed = nav->push(again);
    QCOMPARE(nav->currentPage(), again);
    // Separates this double click from the click before it, so its first press is not taken as the
    // second half of a pair that began on the previous page.
    time += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
    // The presses fall 80 and 240 ms after time, 160 apart like the earlier pair, but both land on
    // the same page and so both must count.
    for (int i = 0; i < 2; ++i) {
        systemMouse(&window, at, QEvent::MouseButtonPress, time += 80);
        systemMouse(&window, at, QEvent::MouseButtonRelease, time += 80);
    }
    QCOMPARE(agains, 2);
    // Hands the test's clock back to Qt Test; the next row starts another 1000 ms later, a gap of
    // 2000 ms in all.
    QTest::lastMouseTimestamp = time + 1000;
}

// Supplies main() with the application object that widgets need. The moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestNavigator)
#include "test_navigator.moc"
