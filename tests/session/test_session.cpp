/*
 * Tests the session's token, preferences and currency, and how SessionContext signs out, using
 * in-memory stores and no server. Session caches the token in front of the credential store, so
 * the store's read and remove counters show whether the cache or the sign-out guard did its work.
 * SessionContext reacts to the session and passes its requests to the recording host, whose queued
 * tasks run only when a test calls runFrame(). Coroutines are driven to their end with
 * QCoro::waitFor.
 */
#include "core/platform/fakes/fake_credential_store.h"
#include "core/platform/fakes/fake_preferences.h"
#include "core/session/currency_methods.h"
#include "core/session/session.h"
#include "core/session/session_context.h"
#include "recording_session_host.h"
#include "support/request_barrier.h"
#include "support/wait.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace orvella;

class TestSession final : public QObject
{
    Q_OBJECT
private:
    // Nobody is signed in at the start; a test that needs a token saves one itself. Session and
    // context refer to the members above them, so the order of declaration must stay.
    struct Fixture
    {
        fakes::FakeCredentialStore store;
        fakes::FakePreferences prefs;
        Session session { store, prefs };
        RecordingSessionHost host;
        SessionContext context { session, host };
    };

private Q_SLOTS:
    void tokenWithNothingStored()
    {
        Fixture f;
        QCOMPARE(QCoro::waitFor(f.session.getAuthToken()), QStringLiteral("Bearer "));
        QCOMPARE(f.session.cachedAuthToken().value(), QString());
        QCOMPARE(QCoro::waitFor(f.session.getAuthToken()), QStringLiteral("Bearer "));
        // An empty token does not count as cached: the store is asked again each time, so a token
        // stored later would be found.
        QCOMPARE(f.store.readCount, 2);
    }

    void storedTokenIsCachedAfterFirstRead()
    {
        Fixture f;
        // Put straight into the store, past saveUserData(), as if left by an earlier run, so the
        // cache starts out cold.
        f.store.entries.insert("pos_token", "abc");
        QCOMPARE(QCoro::waitFor(f.session.getAuthToken()), QStringLiteral("Bearer abc"));
        QCOMPARE(QCoro::waitFor(f.session.getAuthToken()), QStringLiteral("Bearer abc"));
        QCOMPARE(f.store.readCount, 1);
    }

    void saveUserDataStartsSession()
    {
        Fixture f;
        QSignalSpy started(&f.session, &Session::sessionStarted);
        QCoro::waitFor(f.session.saveUserData("t-1"));
        QCOMPARE(QCoro::waitFor(f.session.getAuthToken()), QStringLiteral("Bearer t-1"));
        // Saving fills the cache as well, so the first read needs no trip to the store.
        QCOMPARE(f.store.readCount, 0);
        QCOMPARE(f.store.entries.value("pos_token"), QStringLiteral("t-1"));
        QCOMPARE(f.prefs.boolean("skip_on_boding"), std::optional<bool>(true));
        QCOMPARE(started.count(), 1);
    }

    // A token that cannot be stored keeps the session for this run and is reported once.
    void unstoredTokenIsReportedOnce()
    {
        Fixture f;
        f.store.succeeds = false;
        QCoro::waitFor(f.session.saveUserData("t-1"));
        QCOMPARE(QCoro::waitFor(f.session.getAuthToken()), QStringLiteral("Bearer t-1"));
        QVERIFY(f.host.errors.isEmpty()); // after the next frame, not over the sign-in's own notice
        f.host.runFrame();
        QCOMPARE(f.host.errors, QStringList { "Could not save the sign-in on this computer" });
        // This second save fails too, but the notice was already shown in this run, so the count
        // stays at 1.
        QCoro::waitFor(f.session.saveUserData("t-2"));
        f.host.runFrame();
        QCOMPARE(f.host.errors.size(), 1);

        // The counterpart with a working store: a token that is saved brings no notice.
        Fixture stored;
        QCoro::waitFor(stored.session.saveUserData("t-1"));
        stored.host.runFrame();
        QVERIFY(stored.host.errors.isEmpty());
    }

    void clearUserDataForgetsEverything()
    {
        Fixture f;
        QCoro::waitFor(f.session.saveUserData("t-1"));
        // Clearing must also remove this preference, not only the entry in the credential store.
        f.prefs.setString("token", "older");
        QCoro::waitFor(f.session.clearUserData());
        QVERIFY(!f.store.entries.contains("pos_token"));
        QVERIFY(!f.prefs.contains("token"));
        // The flag is written as false rather than removed.
        QCOMPARE(f.prefs.boolean("skip_on_boding"), std::optional<bool>(false));
        QCOMPARE(QCoro::waitFor(f.session.getAuthToken()), QStringLiteral("Bearer "));
        // One read shows that the cached token was dropped too; had it survived, the store would
        // not have been asked.
        QCOMPARE(f.store.readCount, 1);
    }

    void currencyStorage()
    {
        Fixture f;
        // currency() and currencyName() take no session and answer from the active one, so it has
        // to be set before they are used.
        Session::setActive(&f.session);
        CurrencyMethods currencies(f.session);
        // With neither name nor symbol given, the defaults are written to the preferences, not
        // just assumed on reading.
        QCoro::waitFor(currencies.saveCurrencyDataInLocalDatabase(std::nullopt, std::nullopt));
        QCOMPARE(f.prefs.string("currency").value(), QStringLiteral("$"));
        QCOMPARE(f.prefs.string("currencyName").value(), QStringLiteral("US Dollar"));
        QCoro::waitFor(currencies.saveCurrencyDataInLocalDatabase(QStringLiteral("Euro"), QStringLiteral("€")));
        QCOMPARE(currency(), QStringLiteral("€"));
        QCOMPARE(currencyName(), QStringLiteral("Euro"));
        QCoro::waitFor(currencies.removeCurrencyFromLocalDatabase());
        QVERIFY(!f.prefs.contains("currency"));
        QVERIFY(!f.prefs.contains("currencyName"));
        QCOMPARE(currency(), QStringLiteral("€")); // unchanged until loaded again
        QCoro::waitFor(currencies.getCurrencyFromLocalDatabase());
        QCOMPARE(currency(), QStringLiteral("$"));
        QCOMPARE(currencyName(), QStringLiteral("US Dollar"));
        // The session is local to this test, so it must stop being the active one before it is
        // destroyed. Without an active session, currency() falls back to the dollar sign.
        Session::setActive(nullptr);
        QCOMPARE(currency(), QStringLiteral("$"));
    }

    // The first sign-out opens a window of 200 ms, and calls within it do nothing. Three calls in
    // a row therefore leave one navigation, one notice, one removal and one sessionEnded.
    void signOutGuardRunsOncePerWindow()
    {
        Fixture f;
        f.context.setSignOutGuardInterval(std::chrono::milliseconds(200));
        QCoro::waitFor(f.session.saveUserData("t-1"));
        f.prefs.setString("currency", "€");
        QSignalSpy ended(&f.context, &SessionContext::sessionEnded);
        for (int i = 0; i < 3; ++i)
            QCoro::waitFor(f.context.signOut());
        f.host.runFrame();
        QCOMPARE(f.host.replacements, QStringList { "/loginForm" });
        QCOMPARE(f.host.successes, QStringList { "Successfully Logged Out" });
        QCOMPARE(f.store.removeCount, 1);
        QCOMPARE(f.host.shellResets, 1);
        QCOMPARE(ended.count(), 1);
        QVERIFY(!f.store.entries.contains("pos_token"));
        QVERIFY(!f.prefs.contains("currency"));
        // Once the window has passed, a sign-out runs in full again.
        QVERIFY(orvella::test::waitUntil([&] { return !f.context.signOutInProgress(); }));
        QCoro::waitFor(f.context.signOut());
        f.host.runFrame();
        QCOMPARE(f.host.replacements.size(), 2);
        QCOMPARE(f.host.successes.size(), 2);
        QCOMPARE(f.store.removeCount, 2);
    }

    void signOutRetriesNavigationOnce()
    {
        Fixture f;
        // The host throws once and counts down to 0, so the retry succeeds and exactly one
        // replacement is recorded.
        f.host.failNavigations = 1;
        QCoro::waitFor(f.context.signOut());
        QCOMPARE(f.host.replacements, QStringList { "/loginForm" });
        // Now the first try and its retry both throw, and the exception reaches the caller.
        f.host.failNavigations = 2;
        // Within the window signOut() would do nothing, and so would not throw; it has to pass
        // first.
        QVERIFY(orvella::test::waitUntil([&] { return !f.context.signOutInProgress(); }));
        // (QCoro::waitFor does not return from a task that throws, so catch inside one.)
        auto threw = [&]() -> QCoro::Task<bool> {
            try {
                co_await f.context.signOut();
            } catch (const std::exception&) {
                co_return true;
            }
            co_return false;
        };
        QVERIFY(QCoro::waitFor(threw()));
        QVERIFY(f.context.signOutInProgress()); // the guard still runs out on its own
    }

    // What was sent is compared in full, with its "Bearer " prefix, against the token now in use.
    // A refusal of an older token, or of a request without one, is ignored for reads and writes
    // alike.
    void unauthorizedActsOnlyForCurrentToken_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("acts");
        const int read = int(UnauthorizedSource::Read);
        const int write = int(UnauthorizedSource::Write);
        QTest::newRow("read, current token") << read << "Bearer new" << true;
        QTest::newRow("read, old token") << read << "Bearer old" << false;
        QTest::newRow("write, current token") << write << "Bearer new" << true;
        QTest::newRow("write, old token") << write << "Bearer old" << false;
        QTest::newRow("write, no token sent") << write << "" << false;
    }
    void unauthorizedActsOnlyForCurrentToken()
    {
        QFETCH(int, source);
        QFETCH(QString, sent);
        QFETCH(bool, acts);
        Fixture f;
        QCoro::waitFor(f.session.saveUserData("new"));
        f.context.unauthorized(UnauthorizedSource(source), sent);
        QVERIFY(f.host.replacements.isEmpty()); // nothing before the frame
        // An ignored refusal queues nothing at all, rather than a task that later decides to do
        // nothing.
        QCOMPARE(f.host.pending.size(), acts ? size_t(1) : size_t(0));
        f.host.runFrame();
        QVERIFY(orvella::test::waitUntil([&] { return f.host.replacements.size() == (acts ? 1 : 0); }));
        QCOMPARE(f.store.entries.contains("pos_token"), !acts);
        const bool write = source == int(UnauthorizedSource::Write);
        // Only a refused write tells the user that the token expired; a refused read signs out
        // silently.
        QCOMPARE(f.host.errors, acts && write ? QStringList { "Token expire, You have to login again!" } : QStringList {});
    }

    // Several reads sent together can all be refused with the same token. Four refusals must still
    // lead to one navigation and one removal from the store.
    void readBurstReplacesStackOnce()
    {
        Fixture f;
        QCoro::waitFor(f.session.saveUserData("tok"));
        for (int i = 0; i < 4; ++i)
            f.context.unauthorized(UnauthorizedSource::Read, QStringLiteral("Bearer tok"));
        f.host.runFrame();
        // Gives any further sign-outs the chance to run, so the single entry below is final.
        orvella::test::drainEvents();
        QCOMPARE(f.host.replacements, QStringList { "/loginForm" });
        QCOMPARE(f.store.removeCount, 1);
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "test_session.moc"
