/*
 * Wires a session to in-memory stores, a recording host and an HTTP server inside the test, so
 * session code runs without a real backend or platform. The fakes register themselves with the
 * registry, the session works on their stores, and the session context joins session and host
 * before it is installed in the container. A test seeds the stores or server first, acts, then
 * reads what the host recorded.
 */
#pragma once

#include "core/net/api_config.h"
#include "core/platform/fakes/fake_credential_store.h"
#include "core/platform/fakes/fake_preferences.h"
#include "core/platform/fakes/fake_services.h"
#include "core/platform/plugin_registry.h"
#include "core/session/session.h"
#include "core/session/session_context.h"
#include "core/session/session_host.h"
#include "core/session/session_providers.h"
#include "core/state/provider_container.h"
#include "support/fake_server.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <vector>

namespace orvella::test {

// A host that records what the session asked for; navigation goes to a callback when set.
class TestSessionHost final : public orvella::SessionHost
{
public:
    void afterNextFrame(std::function<void()> task) override { pending.push_back(std::move(task)); }
    void replaceStackWithRoute(const QString& route) override
    {
        replacements.append(route);
        if (navigate)
            navigate(route);
    }
    void resetShellController() override {}
    void showErrorNotice(const QString& text) override { errors.append(text); }
    void showSuccessNotice(const QString& text) override { successes.append(text); }
    void runFrame()
    {
        // The queue is emptied before the tasks run, so a task that calls afterNextFrame adds to
        // the next frame and doesn't disturb this loop.
        auto tasks = std::move(pending);
        pending.clear();
        for (auto& t : tasks)
            t();
    }

    std::vector<std::function<void()>> pending;
    std::function<void(const QString&)> navigate;
    QStringList replacements;
    QStringList errors;
    QStringList successes;
};

// The fake server, the fake services, a session and a container tied to it.
struct SessionFixture
{
    // Declaration order matters: the fakes need the registry, the session needs the stores of the
    // fakes, and the context needs session and host. Destruction runs backwards, so the container
    // goes first.
    orvella::test::FakeServer server;
    orvella::ChannelRegistry registry;
    orvella::fakes::FakeServices fakes{registry};
    orvella::Session session{*fakes.credentialStore, *fakes.preferences};
    TestSessionHost host;
    orvella::SessionContext sessionContext{session, host};
    orvella::state::ProviderContainer container;

    SessionFixture()
    {
        orvella::APIConfig::overrideDomain(server.baseUrl().toString());
        orvella::installSessionContext(container, sessionContext);
        sessionContext.setSignOutGuardInterval(std::chrono::milliseconds(50));
    }

    void storeToken(const QString& token) { fakes.credentialStore->entries.insert(QStringLiteral("pos_token"), token); }
    bool hasStoredToken() const { return fakes.credentialStore->entries.contains(QStringLiteral("pos_token")); }
    QString storedToken() const { return fakes.credentialStore->entries.value(QStringLiteral("pos_token")); }
    QString preference(const QString& key) const
    {
        return fakes.preferences->values.value(key).toString();
    }
    bool hasPreference(const QString& key) const { return fakes.preferences->values.contains(key); }
};

} // namespace orvella::test
