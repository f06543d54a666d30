/*
 * Sets up a signed-in user for tax tests: an HTTP server inside the test, fake stores, a session
 * holding a token, and a provider container that leads the client code to that session. Building
 * the fixture signs in and registers the business record; a test then registers its tax answer and
 * calls signedIn() before it relies on the user's rights. The host and the feedback only record
 * what they are asked to do, so tests compare their lists and counters. The two lists at the end
 * are sample answers for the tax route.
 */
#pragma once

#include "core/crud/client_session_provider.h"
#include "core/crud/write_feedback.h"
#include "core/net/api_config.h"
#include "core/platform/fakes/fake_credential_store.h"
#include "core/platform/fakes/fake_preferences.h"
#include "core/session/business_info_provider.h"
#include "core/session/session.h"
#include "core/session/session_context.h"
#include "core/session/session_host.h"
#include "core/session/session_providers.h"
#include "core/state/provider_container.h"
#include "support/fake_server.h"
#include "support/wait.h"

#include <QCoroTask>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace tax_test {

// The session's needs of the application, recorded.
class QuietHost final : public orvella::SessionHost
{
public:
    // Tasks are only kept, not run; a test that depends on one has to call it from pending.
    void afterNextFrame(std::function<void()> task) override { pending.push_back(std::move(task)); }
    void replaceStackWithRoute(const QString& route) override { replacements.append(route); }
    void resetShellController() override {}
    void showErrorNotice(const QString& text) override { errors.append(text); }
    void showSuccessNotice(const QString&) override {}

    std::vector<std::function<void()>> pending;
    QStringList replacements;
    QStringList errors;
};

// What a write showed its page.
class RecordingFeedback final : public orvella::crud::WriteFeedback
{
public:
    void showBusy(const QString& status) override { busy.append(status); }
    void dismissBusy() override { ++dismissed; }
    void showOverlayNotice(bool success, const QString& text) override
    {
        // The outcome becomes a prefix, so one string comparison covers both outcome and text: a
        // success with "Saved" is stored as "ok: Saved". Snack bars do the same with their tone.
        notices.append((success ? QStringLiteral("ok: ") : QStringLiteral("error: ")) + text);
    }
    void showSnackBar(const QString& text, Tone tone) override
    {
        snackBars.append((tone == Tone::Error ? QStringLiteral("red: ") : QStringLiteral("plain: ")) + text);
    }
    void closePage() override { ++closed; }

    QStringList busy;
    int dismissed = 0;
    QStringList notices;
    QStringList snackBars;
    int closed = 0;
};

// One signed-in user: the server, the token "tok", the session and a container wired up.
// `visibility` is the user's permission matrix as the business record carries it; empty
// gives the owner with full access.
struct Fixture
{
    // The order is needed: the session is built on the two stores, and the context on session and
    // host. Members are destroyed in reverse, so the container goes before everything it refers
    // to.
    orvella::test::FakeServer server;
    orvella::fakes::FakeCredentialStore store;
    orvella::fakes::FakePreferences prefs;
    orvella::Session session{store, prefs};
    QuietHost host;
    orvella::SessionContext context{session, host};
    orvella::state::ProviderContainer container;

    explicit Fixture(const QByteArray& visibility = {})
    {
        orvella::APIConfig::overrideDomain(server.baseUrl().toString());
        orvella::installSessionContext(container, context);
        container.read(orvella::crud::clientSessionProvider).setState(&context);
        // Saving is a coroutine, and waitFor runs the event loop until it is done, so the token is
        // in place before the constructor goes on.
        QCoro::waitFor(session.saveUserData(QStringLiteral("tok")));
        // The matrix is pasted in unquoted, so it must be valid JSON itself: {"a":1} gives
        // {"id":3,"visibility":{"a":1}}.
        const QByteArray user = visibility.isEmpty()
                                    ? QByteArray(R"({"id":1})")
                                    : QByteArray(R"({"id":3,"visibility":)") + visibility + '}';
        server.on("GET", "/api/v1/business",
                  orvella::test::FakeResponse::json(R"({"message":"ok","data":{"companyName":"Kiosk","user":)" + user
                                                    + "}}"));
    }

    // Waits for the business record (and so the user's rights).
    bool signedIn()
    {
        // Returns false when the record hasn't come within the default bound of waitUntil, so the
        // result has to be checked.
        container.read(orvella::businessInfoProvider);
        return orvella::test::waitUntil(
            [&] { return container.read(orvella::businessInfoProvider).hasData(); });
    }

    void answerTaxes(const QByteArray& body, int status = 200)
    {
        server.on("GET", "/api/v1/vats", orvella::test::FakeResponse::json(status, body));
    }
};

inline const QByteArray kTaxList = R"({"data":[
  {"id":1,"name":"Vat 5%","business_id":7,"rate":5,"status":true},
  {"id":2,"name":"Service","business_id":7,"rate":7.5,"status":false},
  {"id":3,"name":"Reduced VAT","business_id":7,"rate":5.0,"status":null},
  {"id":4,"name":"Combined","business_id":7,"rate":12.5,"sub_vat":[{"id":1,"name":"Vat 5%","rate":5},{"id":2,"name":"Service","rate":7.5}],"status":true},
  {"id":5,"name":"Empty group","business_id":7,"rate":0,"sub_vat":[],"status":false}
]})";

// Holds only taxes without sub_vat, one of them with a null rate, which must be kept apart from a
// rate of 0.
inline const QByteArray kSingleList = R"({"data":[
  {"id":1,"name":"Vat 5%","rate":5,"status":true},
  {"id":2,"name":"Service","rate":7.5,"status":false},
  {"id":6,"name":"City","rate":2.5,"status":true},
  {"id":7,"name":"Unrated","rate":null,"status":true}
]})";

} // namespace tax_test
