/*
 * Exercises the container's provider cache through fetches that finish exactly when a test says
 * so. A provider's compute lambda awaits a fake server's fetch, which stays suspended until the
 * test answers it by index, so a test can inspect the loading state, answer out of order, or
 * answer after the container is gone. Answering resumes the suspended coroutine inside the same
 * call, which is why most checks follow directly without an event loop. Objects that lambdas or
 * callbacks capture by reference are declared before the providers, containers and handles that
 * use them, so they are destroyed later.
 */
#include "core/state/provider_container.h"

#include "support/wait.h"

#include <QCoroTask>
#include <QPointer>
#include <QTest>

#include <coroutine>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace orvella::state;

namespace {

// A server answer that the test hands out when it chooses.
class Pending final
{
public:
    // Resumes the waiting fetch before returning, so the code after that co_await runs inside this
    // call.
    void resolve(int value)
    {
        m_value = value;
        finish();
    }
    void fail(std::exception_ptr error)
    {
        m_error = std::move(error);
        finish();
    }

    // What a fetch awaits; the awaitable may be copied, so it only points at the answer (which
    // the fetch keeps alive).
    struct Awaiter
    {
        Pending* answer;
        // An answer given before the await skips suspension, so the result is read at once.
        bool await_ready() const noexcept { return answer->m_done; }
        // Keeps a single handle: a second coroutine awaiting the same answer would overwrite the
        // first, which would then stay suspended. Here each fetch awaits only the answer it
        // created itself.
        void await_suspend(std::coroutine_handle<> handle) { answer->m_waiter = handle; }
        // Runs in the resumed fetch, so a stored error is thrown at its co_await and travels on
        // through the provider's coroutine.
        int await_resume() const
        {
            if (answer->m_error)
                std::rethrow_exception(answer->m_error);
            return answer->m_value;
        }
    };

private:
    // Order matters. The result and the done flag are set before resuming, because the resumed
    // coroutine reads them immediately. The handle is swapped out first, so finishing again cannot
    // resume a coroutine that has already moved on.
    void finish()
    {
        m_done = true;
        if (auto waiter = std::exchange(m_waiter, {}))
            waiter.resume();
    }

    int m_value = 0;
    std::exception_ptr m_error;
    bool m_done = false;
    std::coroutine_handle<> m_waiter;
};

// Counts the fetches of a provider and keeps each one open until the test answers it.
struct Server
{
    int calls = 0;
    std::vector<std::shared_ptr<Pending>> pending;

    // Runs as far as the co_await when called, so calls and pending grow together and the nth
    // fetch is answered with index n - 1. The local shared pointer lives in the coroutine frame
    // and keeps the answer valid for the raw pointer in the awaiter.
    QCoro::Task<int> fetch()
    {
        ++calls;
        auto answer = std::make_shared<Pending>();
        pending.push_back(answer);
        co_return co_await Pending::Awaiter{answer.get()};
    }
    // at() throws for a fetch that was not started, so a wrong index fails the test instead of
    // touching bad memory.
    void answer(int index, int value) { pending.at(index)->resolve(value); }
};

// The message and what() differ on purpose: a test can tell from the text whether the registered
// message() was used or the general std::exception fallback.
class ServerError final : public std::exception
{
public:
    explicit ServerError(QString message)
        : m_message(std::move(message))
    {
    }
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return "raw what()"; }

private:
    QString m_message;
};

// A family key made of plain values. Equality compares all three strings, so separately built
// filters with the same contents count as one key.
struct Filter
{
    QString duration;
    QString fromDate;
    QString toDate;
    bool operator==(const Filter&) const = default;
};

} // namespace

// Has to be declared before a family keyed by Filter needs its hash, and outside the unnamed
// namespace, which is therefore closed and opened again around it. It covers the same fields as
// operator==, so equal filters hash alike.
template<>
struct std::hash<Filter>
{
    std::size_t operator()(const Filter& f) const noexcept
    {
        // The differing shifts make position count: with a plain XOR, equal from and to dates
        // would cancel out, and swapped dates would collide.
        return qHash(f.duration) ^ (qHash(f.fromDate) << 1) ^ (qHash(f.toDate) << 2);
    }
};

namespace {

// Watches through a QObject context and records what it saw.
template<typename T>
struct Recorder
{
    std::vector<AsyncValue<T>> seen;
    auto callback()
    {
        return [this](const AsyncValue<T>& value) { seen.push_back(value); };
    }
};

// A QCoro task starts running when called, so callers drop the returned task and look at the
// outputs later. A settled provider fills them before the call returns. All parameters are
// references and must stay alive until the coroutine ends. On failure value keeps what it had and
// only error is written.
QCoro::Task<void> awaitInto(ProviderContainer& container, const FutureProvider<int>& provider,
                            std::optional<int>& value, QString& error)
{
    try {
        value = co_await container.future(provider);
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
}

} // namespace

class TestProviderContainer final : public QObject
{
    Q_OBJECT

private slots:
    void readersShareOneFetch();
    // Qt Test pairs this slot with the test of the same name by its _data suffix and runs that
    // test once per row.
    void invalidateWhileLoading_data();
    void invalidateWhileLoading();
    void staleCompletionIsDiscarded();
    void invalidateAndRefreshSettledValue();
    void autoDisposeDropsWithLastWatcher();
    void autoDisposeWaitsForRunningFetch();
    void keepAliveSurvivesWithoutWatchers();
    void familyKeysWithEqualValuesShareAnEntry();
    void errorsBecomeErrorState();
    void watchCallbackRespectsContextAndHandle();
    void dependentRecomputesWhenDependencyChanges();
    void stateNotifierNotifiesEveryAssignment();
    void notifierInvalidateMakesNewNotifier();
    void sessionInvalidationAndReset();
    void branchDataInvalidation();
    void destroyedContainerFailsPendingReaders();
    void overrideReplacesCompute();
};

void TestProviderContainer::readersShareOneFetch()
{
    Server server;
    const FutureProvider<int> provider{[&server](Ref&) -> QCoro::Task<int> { co_return co_await server.fetch(); }};
    ProviderContainer container;
    QVERIFY(!container.contains(provider));

    QVERIFY(container.read(provider).isLoading());
    Recorder<int> recorder;
    QObject screen;
    auto handle = container.watch(provider, &screen, recorder.callback());
    std::optional<int> first, second;
    QString error;
    awaitInto(container, provider, first, error);
    awaitInto(container, provider, second, error);
    QVERIFY(container.read(provider).isLoading());
    // One read, one watch, two awaiting readers and another read have all joined the fetch that
    // the first read started.
    QCOMPARE(server.calls, 1);
    QVERIFY(recorder.seen.empty()); // watch() itself reports nothing

    server.answer(0, 42);
    QCOMPARE(server.calls, 1);
    QCOMPARE(first, 42);
    QCOMPARE(second, 42);
    QVERIFY(error.isEmpty());
    // Settling is reported to the watcher once, however many readers were waiting on the same
    // fetch.
    QCOMPARE(recorder.seen.size(), 1u);
    QVERIFY(recorder.seen.back().hasData());
    QCOMPARE(*recorder.seen.back().value(), 42);
    QCOMPARE(*container.read(provider).value(), 42);

    // A settled value is handed out without fetching again.
    std::optional<int> third;
    awaitInto(container, provider, third, error);
    QCOMPARE(third, 42);
    QCOMPARE(server.calls, 1);
}

void TestProviderContainer::invalidateWhileLoading_data()
{
    QTest::addColumn<bool>("watched");
    QTest::newRow("watched: computed again at once") << true;
    QTest::newRow("unwatched: dropped, computed on next read") << false;
}

void TestProviderContainer::invalidateWhileLoading()
{
    QFETCH(bool, watched);
    Server server;
    const FutureProvider<int> provider{[&server](Ref&) -> QCoro::Task<int> { co_return co_await server.fetch(); }};
    ProviderContainer container;
    Recorder<int> recorder;
    // Declared outside the branch so that the watch lasts for the whole test. In the unwatched row
    // it stays empty and watches nothing.
    WatchHandle handle;
    if (watched)
        handle = container.watch(provider, nullptr, recorder.callback());
    else
        (void)container.read(provider);
    QCOMPARE(server.calls, 1);

    container.invalidate(provider);
    if (watched) {
        QCOMPARE(server.calls, 2);
        QVERIFY(container.read(provider).isLoading());
    } else {
        QVERIFY(!container.contains(provider));
    }

    server.answer(0, 1); // the superseded fetch completes: discarded
    if (watched) {
        QVERIFY(container.read(provider).isLoading());
        // Starting over while already loading is not reported to the watcher, and neither is the
        // discarded answer 1. The only report is the value 2 that follows.
        QVERIFY(recorder.seen.empty());
        server.answer(1, 2);
        QCOMPARE(*container.read(provider).value(), 2);
        QCOMPARE(recorder.seen.size(), 1u);
    } else {
        QVERIFY(!container.contains(provider));
        QVERIFY(container.read(provider).isLoading());
        QCOMPARE(server.calls, 2);
        server.answer(1, 2);
        QCOMPARE(*container.read(provider).value(), 2);
    }
}

void TestProviderContainer::staleCompletionIsDiscarded()
{
    Server server;
    const FutureProvider<int> provider{[&server](Ref&) -> QCoro::Task<int> { co_return co_await server.fetch(); }};
    ProviderContainer container;
    std::optional<int> awaited;
    QString error;
    awaitInto(container, provider, awaited, error);
    // Unlike invalidate(), refresh() fetches at once even though no watcher is registered, so two
    // fetches are open while the first reader still waits.
    container.refresh(provider);
    QCOMPARE(server.calls, 2);

    server.answer(1, 20); // the newer fetch answers first
    QCOMPARE(*container.read(provider).value(), 20);
    QCOMPARE(awaited, 20); // a reader of the older fetch gets the newest value
    server.answer(0, 10); // then the older one: ignored
    QCOMPARE(*container.read(provider).value(), 20);
    QVERIFY(container.read(provider).hasData());
}

void TestProviderContainer::invalidateAndRefreshSettledValue()
{
    Server server;
    const FutureProvider<int> provider{[&server](Ref&) -> QCoro::Task<int> { co_return co_await server.fetch(); }};
    ProviderContainer container;
    Recorder<int> recorder;
    auto handle = container.watch(provider, nullptr, recorder.callback());
    server.answer(0, 1);

    // Watched: computed again at once, loading keeps the previous value.
    container.invalidate(provider);
    QCOMPARE(server.calls, 2);
    // The first report was the value 1, the second is the new loading state that still carries
    // that 1.
    QCOMPARE(recorder.seen.size(), 2u);
    QVERIFY(recorder.seen.back().isLoading());
    QVERIFY(recorder.seen.back().isRefreshing());
    QCOMPARE(*recorder.seen.back().value(), 1);
    server.answer(1, 2);
    QCOMPARE(*recorder.seen.back().value(), 2);

    container.refresh(provider);
    QCOMPARE(server.calls, 3);
    server.answer(2, 3);
    QCOMPARE(*container.read(provider).value(), 3);

    // Unwatched: the value is dropped and fetched on the next read.
    handle.reset();
    QVERIFY(container.contains(provider)); // kept alive
    container.invalidate(provider);
    QVERIFY(!container.contains(provider));
    QCOMPARE(server.calls, 3);
    const auto value = container.read(provider);
    QVERIFY(value.isLoading());
    // Dropping the entry also forgets its old value, so this is a first load and not a refresh, in
    // contrast to the watched case above.
    QVERIFY(!value.hasValue());
    QCOMPARE(server.calls, 4);
}

void TestProviderContainer::autoDisposeDropsWithLastWatcher()
{
    Server server;
    const FutureProvider<int> provider{[&server](Ref&) -> QCoro::Task<int> { co_return co_await server.fetch(); },
                                       Lifetime::AutoDispose};
    ProviderContainer container;
    auto first = container.watch(provider, nullptr, [] {});
    auto second = container.watch(provider, nullptr, [] {});
    server.answer(0, 5);

    first.reset();
    // The second watcher still holds the entry; only the release of the last one may drop it.
    QVERIFY(container.contains(provider));
    QVERIFY(second.isActive());
    second = WatchHandle(); // moving over a handle unsubscribes too
    QVERIFY(!container.contains(provider));
    QCOMPARE(container.size(), 0u);

    auto again = container.watch(provider, nullptr, [] {});
    // The dropped value 5 is not brought back: a new watcher starts a second fetch and finds the
    // provider loading.
    QCOMPARE(server.calls, 2);
    QVERIFY(container.read(provider).isLoading());
}

void TestProviderContainer::autoDisposeWaitsForRunningFetch()
{
    Server server;
    const FutureProvider<int> provider{[&server](Ref&) -> QCoro::Task<int> { co_return co_await server.fetch(); },
                                       Lifetime::AutoDispose};
    ProviderContainer container;
    {
        // Leaving the block destroys the handle, which ends the watch just as reset() does.
        auto handle = container.watch(provider, nullptr, [] {});
    }
    // The watcher left while loading: a reader arriving now still shares that fetch...
    QVERIFY(container.contains(provider));
    QVERIFY(container.read(provider).isLoading());
    QCOMPARE(server.calls, 1);
    // ...and the settled value is dropped once nothing uses it.
    server.answer(0, 7);
    QVERIFY(!container.contains(provider));

    // A synchronous computation read without a watcher still hands out its value.
    const FutureProvider<int> immediate{[](Ref&) -> QCoro::Task<int> { co_return 9; }, Lifetime::AutoDispose};
    QCOMPARE(*container.read(immediate).value(), 9);
    QVERIFY(!container.contains(immediate));
}

void TestProviderContainer::keepAliveSurvivesWithoutWatchers()
{
    Server server;
    const FutureProvider<int> provider{[&server](Ref&) -> QCoro::Task<int> { co_return co_await server.fetch(); },
                                       Lifetime::KeepAlive};
    ProviderContainer container;
    {
        auto handle = container.watch(provider, nullptr, [] {});
        // Settles while still watched, so the entry then loses its last watcher with a finished
        // value. An auto-dispose provider would be dropped at that point.
        server.answer(0, 3);
    }
    QVERIFY(container.contains(provider));
    auto again = container.watch(provider, nullptr, [] {});
    QCOMPARE(*container.read(provider).value(), 3);
    QCOMPARE(server.calls, 1);
}

void TestProviderContainer::familyKeysWithEqualValuesShareAnEntry()
{
    // Records each computation's key, so its size tells how often the family really computed.
    std::vector<Filter> fetched;
    const FutureProviderFamily<QString, Filter> report{
        [&fetched](Ref&, const Filter& filter) -> QCoro::Task<QString> {
            fetched.push_back(filter);
            co_return filter.duration + QLatin1Char('|') + filter.fromDate;
        },
        Lifetime::AutoDispose};
    ProviderContainer container;
    const Filter today{"today", "", ""};
    const Filter custom{"custom_date", "2024-01-01", "2024-01-31"};

    auto a = container.watch(report(today), nullptr, [] {});
    auto b = container.watch(report(Filter{"today", "", ""}), nullptr, [] {});
    auto c = container.watch(report(custom), nullptr, [] {});
    // Three watches, two computations: the second "today" filter is a different object with equal
    // contents and joins the first one's entry.
    QCOMPARE(fetched.size(), 2u);
    QCOMPARE(container.size(), 2u);
    QCOMPARE(*container.read(report(today)).value(), QStringLiteral("today|"));
    QCOMPARE(*container.read(report(custom)).value(), QStringLiteral("custom_date|2024-01-01"));
    // Differs from the watched custom filter only in toDate, which the computed text does not
    // show, yet it is a separate key. Asking does not create the entry either, or the count of
    // four below would be five.
    QVERIFY(!container.contains(report(Filter{"custom_date", "2024-01-01", "2024-02-01"})));

    // Invalidating the family reaches every member.
    container.invalidate(report);
    // Two entries computed again on top of the first two runs. The entry shared by a and b is
    // computed once, not once per watcher.
    QCOMPARE(fetched.size(), 4u);

    // Members are dropped one by one with their last watcher.
    a.reset();
    QVERIFY(container.contains(report(today)));
    b.reset();
    QVERIFY(!container.contains(report(today)));
    QVERIFY(container.contains(report(custom)));
}

void TestProviderContainer::errorsBecomeErrorState()
{
    Server server;
    const FutureProvider<int> provider{[&server](Ref&) -> QCoro::Task<int> { co_return co_await server.fetch(); }};
    // Without co_await or co_return this lambda is an ordinary function, so it throws straight out
    // of the call instead of storing the exception in a task. The container has to turn that into
    // an error state as well.
    const FutureProvider<int> plain{
        [](Ref&) -> QCoro::Task<int> { throw std::runtime_error("Failed to fetch business data"); }};
    ProviderContainer container;

    const auto failed = container.read(plain);
    QVERIFY(failed.hasError());
    QCOMPARE(failed.errorMessage(), QStringLiteral("Failed to fetch business data"));
    std::optional<int> value;
    QString error;
    awaitInto(container, plain, value, error);
    QVERIFY(!value);
    QCOMPARE(error, QStringLiteral("Failed to fetch business data"));

    // A registered error type gives its own message; the previous value stays at hand.
    container.registerErrorType<ServerError>();
    (void)container.read(provider);
    server.answer(0, 1);
    container.refresh(provider);
    server.pending.at(1)->fail(std::make_exception_ptr(ServerError("Server under maintenance.")));
    const auto state = container.read(provider);
    QVERIFY(state.hasError());
    QCOMPARE(state.errorMessage(), QStringLiteral("Server under maintenance."));
    QCOMPARE(state.value(), 1);
    // The error branch is chosen although the state still holds the value 1, so a retained value
    // does not hide a failure.
    const QString shown = state.when([](int) { return QStringLiteral("data"); },
                                     [](const QString& message) { return message; },
                                     [] { return QStringLiteral("loading"); });
    QCOMPARE(shown, QStringLiteral("Server under maintenance."));

    // future() rethrows the original exception.
    bool caughtServerError = false;
    // The lambda captures nothing and takes references as parameters, because the closure is a
    // temporary that dies with this statement while a suspended coroutine could still need its
    // captures. The provider has already failed, so caught can be checked right after the call.
    [](ProviderContainer& c, const FutureProvider<int>& p, bool& caught) -> QCoro::Task<void> {
        try {
            co_await c.future(p);
        } catch (const ServerError& e) {
            caught = e.message() == QStringLiteral("Server under maintenance.");
        }
    }(container, provider, caughtServerError);
    QVERIFY(caughtServerError);
}

void TestProviderContainer::watchCallbackRespectsContextAndHandle()
{
    Server server;
    const FutureProvider<int> provider{[&server](Ref&) -> QCoro::Task<int> { co_return co_await server.fetch(); }};
    ProviderContainer container;
    int calls = 0;
    // Allocated by hand so that it can be destroyed halfway through the test, while both the
    // handle and the fetch are still live.
    auto* screen = new QObject;
    auto handle = container.watch(provider, screen, [&calls] { ++calls; });
    delete screen; // a destroyed context never hears again, even with its handle still alive
    server.answer(0, 1);
    QCOMPARE(calls, 0);

    int calls2 = 0;
    auto handle2 = container.watch(provider, nullptr, [&calls2](const AsyncValue<int>&) { ++calls2; });
    container.refresh(provider);
    QCOMPARE(calls2, 1); // loading
    handle2.reset();
    server.answer(1, 2);
    // The count stays at the one loading report: the fetch still completes, but the released
    // handle keeps its result from the callback.
    QCOMPARE(calls2, 1);
    QVERIFY(!handle2.isActive());
}

void TestProviderContainer::dependentRecomputesWhenDependencyChanges()
{
    Server server;
    int derivedRuns = 0;
    const FutureProvider<int> base{[&server](Ref&) -> QCoro::Task<int> { co_return co_await server.fetch(); },
                                   Lifetime::AutoDispose};
    const StateProvider<int> factor{[](Ref&) { return 2; }};
    // Reads one input synchronously and awaits the other. Both become dependencies, so a change to
    // either starts this lambda again from the top.
    const FutureProvider<int> derived{
        [&](Ref& ref) -> QCoro::Task<int> {
            ++derivedRuns;
            const int f = ref.watch(factor).state();
            const int b = co_await ref.future(base);
            co_return b * f;
        },
        Lifetime::AutoDispose};
    ProviderContainer container;
    Recorder<int> recorder;
    auto handle = container.watch(derived, nullptr, recorder.callback());
    // Nothing reads base directly; the fetch was started by derived, which is now suspended
    // waiting for it.
    QCOMPARE(server.calls, 1);
    server.answer(0, 10);
    QCOMPARE(derivedRuns, 1); // the dependency settling does not compute the dependent twice
    QCOMPARE(*container.read(derived).value(), 20);

    // The second run uses the cached base value: 10 * 3 = 30. Since base is auto-dispose, it must
    // not be dropped in the moment between the old run and the new one.
    container.read(factor).setState(3);
    QCOMPARE(derivedRuns, 2);
    QCOMPARE(server.calls, 1); // the shared input stays while the dependent recomputes
    QCOMPARE(*container.read(derived).value(), 30);

    // The dependent counts as a user of base, so base is fetched again at once instead of being
    // dropped. Then derived yields 100 * 3 = 300.
    container.invalidate(base);
    QCOMPARE(server.calls, 2);
    QVERIFY(container.read(derived).isLoading());
    server.answer(1, 100);
    QCOMPARE(*container.read(derived).value(), 300);

    // Dropping the dependent releases its auto-dispose input.
    handle.reset();
    QVERIFY(!container.contains(derived));
    QVERIFY(!container.contains(base));
}

void TestProviderContainer::stateNotifierNotifiesEveryAssignment()
{
    const StateProvider<QString> selected{[](Ref&) { return QStringLiteral("today"); }};
    ProviderContainer container;
    QStringList seen;
    auto handle = container.watch(selected, nullptr,
                                  [&seen](StateNotifier<QString>& n) { seen.push_back(n.state()); });
    auto& notifier = container.read(selected);
    QCOMPARE(notifier.state(), QStringLiteral("today"));
    notifier.setState(QStringLiteral("today"));
    notifier.setState(QStringLiteral("today"));
    notifier.setState(QStringLiteral("last_month"));
    notifier.update([](QString& s) { s += QStringLiteral("!"); });
    // Four changes give four reports: assigning an equal value still notifies, and update() edits
    // the state in place and notifies as well. The initial "today" is missing because watching
    // alone reports nothing.
    QCOMPARE(seen, (QStringList{"today", "today", "last_month", "last_month!"}));
}

void TestProviderContainer::notifierInvalidateMakesNewNotifier()
{
    int created = 0;
    // Each new notifier starts at its own number, 100 and then 200, so a state shows which
    // notifier it came from.
    const StateProvider<int> counter{[&created](Ref&) { return ++created * 100; }};
    ProviderContainer container;
    // A QPointer turns null when its object is deleted, which lets the test see the end of the
    // replaced notifier without owning it.
    QPointer<StateNotifier<int>> first = &container.read(counter);
    QCOMPARE(first->state(), 100);

    int seen = 0;
    auto handle = container.watch(counter, nullptr, [&seen](StateNotifier<int>& n) { seen = n.state(); });
    container.invalidate(counter); // watched: a new notifier at once
    QCOMPARE(created, 2);
    QCOMPARE(seen, 200);
    QCOMPARE(container.read(counter).state(), 200);
    container.read(counter).setState(201);
    QCOMPARE(seen, 201);
    // Code that kept a reference may still touch the old notifier right after an invalidate, so
    // its deletion must come later. That is why the last check polls for the null pointer.
    first->setState(5); // the old one no longer reaches watchers
    QCOMPARE(seen, 201);
    QVERIFY(orvella::test::waitUntil([&] { return first.isNull(); }));
}

void TestProviderContainer::sessionInvalidationAndReset()
{
    int sessionRuns = 0;
    int appRuns = 0;
    int watchedRuns = 0;
    // Each provider returns its own run counter, so the value 2 proves a second computation. No
    // scope is given here or for the cart, and both are treated as session data.
    const FutureProvider<int> business{[&](Ref&) -> QCoro::Task<int> { co_return ++sessionRuns; }};
    const FutureProvider<int> categories{[&](Ref&) -> QCoro::Task<int> { co_return ++appRuns; }, Lifetime::KeepAlive,
                                         Scope::App};
    const FutureProvider<int> parties{[&](Ref&) -> QCoro::Task<int> { co_return ++watchedRuns; }};
    const StateProvider<int> cart{[](Ref&) { return 0; }};
    ProviderContainer container;
    (void)container.read(business);
    (void)container.read(categories);
    container.read(cart).setState(4);
    auto handle = container.watch(parties, nullptr, [] {});

    container.invalidateSession();
    QVERIFY(!container.contains(business));
    QVERIFY(!container.contains(cart));
    // App scope survives the end of a session; only the full reset below drops it.
    QVERIFY(container.contains(categories));
    QCOMPARE(watchedRuns, 2); // watched: fetched again for the new session at once
    QCOMPARE(container.read(cart).state(), 0);
    QCOMPARE(*container.read(business).value(), 2);

    container.reset();
    QVERIFY(!container.contains(categories));
    QCOMPARE(*container.read(categories).value(), 2);
    // Runs so far: one for the watch, one for the session change and one for the reset, which also
    // recomputes watched providers at once.
    QCOMPARE(watchedRuns, 3);
}

void TestProviderContainer::branchDataInvalidation()
{
    int sessionRuns = 0;
    int branchRuns = 0;
    int watchedRuns = 0;
    const FutureProvider<int> business{[&](Ref&) -> QCoro::Task<int> { co_return ++sessionRuns; }};
    const FutureProvider<int> products{[&](Ref&) -> QCoro::Task<int> { co_return ++branchRuns; }, Lifetime::KeepAlive,
                                       Scope::Branch};
    const FutureProvider<int> parties{[&](Ref&) -> QCoro::Task<int> { co_return ++watchedRuns; }, Lifetime::KeepAlive,
                                      Scope::Branch};
    const StateProvider<int> cart{[](Ref&) { return 0; }};
    ProviderContainer container;
    (void)container.read(business);
    (void)container.read(products);
    container.read(cart).setState(4);
    auto handle = container.watch(parties, nullptr, [] {});

    // A switch drops the branch's lists only: the watched one is read again at once.
    container.invalidateBranchData();
    QVERIFY(!container.contains(products));
    QVERIFY(container.contains(business));
    QCOMPARE(watchedRuns, 2);
    QCOMPARE(container.read(cart).state(), 4);
    // Reading the dropped list computes it again and puts it back in the container, which gives
    // the later sign-out check an entry to remove.
    QCOMPARE(*container.read(products).value(), 2);

    // Signing out drops them too.
    container.invalidateSession();
    QVERIFY(!container.contains(products));
    QVERIFY(!container.contains(business));
    // Session invalidation includes branch scope, so the watched list is computed a third time.
    QCOMPARE(watchedRuns, 3);
}

void TestProviderContainer::destroyedContainerFailsPendingReaders()
{
    Server server;
    const FutureProvider<int> provider{[&server](Ref&) -> QCoro::Task<int> { co_return co_await server.fetch(); }};
    // The outputs, like the server, live outside the container's block, because the waiting reader
    // writes its error through these references after the container is gone.
    std::optional<int> value;
    QString error;
    // Held by pointer so that the test decides when the handle is destroyed, here after its
    // container.
    auto handle = std::make_unique<WatchHandle>();
    {
        ProviderContainer container;
        awaitInto(container, provider, value, error);
        *handle = container.watch(provider, nullptr, [] {});
    }
    QVERIFY(!handle->isActive());
    handle.reset(); // outliving its container is harmless
    server.answer(0, 1); // a late answer reaches nothing
    // The reader need not have been resumed by the time the container's destructor returns, so the
    // test waits for the error to appear.
    QVERIFY(orvella::test::waitUntil([&] { return !error.isEmpty(); }));
    QVERIFY(!value);
    QCOMPARE(error, QString::fromUtf8(ProviderDisposedError().what()));
}

void TestProviderContainer::overrideReplacesCompute()
{
    const FutureProvider<int> provider{[](Ref&) -> QCoro::Task<int> { co_return 1; }};
    const FutureProviderFamily<int, int> square{[](Ref&, const int& n) -> QCoro::Task<int> { co_return n * n; }};
    ProviderContainer container;
    // Both overrides are set before the first read. They belong to this container only: the second
    // container still runs the providers' own functions on the same provider objects.
    container.overrideWith(provider, [](Ref&) -> QCoro::Task<int> { co_return 2; });
    container.overrideWith(square, [](Ref&, const int& n) -> QCoro::Task<int> { co_return -n; });
    QCOMPARE(*container.read(provider).value(), 2);
    // The family override receives the key as well: 3 gives -3 here and 3 * 3 = 9 in the container
    // without overrides.
    QCOMPARE(*container.read(square(3)).value(), -3);
    ProviderContainer other;
    QCOMPARE(*other.read(provider).value(), 1);
    QCOMPARE(*other.read(square(3)).value(), 9);
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include that follows
// is required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProviderContainer)
#include "test_provider_container.moc"
