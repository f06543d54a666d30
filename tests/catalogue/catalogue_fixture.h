#pragma once

#include "core/platform/fakes/fake_credential_store.h"
#include "core/platform/fakes/fake_preferences.h"
#include "core/session/session.h"
#include "core/session/session_context.h"
#include "core/session/session_host.h"
#include "core/session/session_providers.h"
#include "support/client_session_fixture.h"

#include <functional>

// What the signed-in session needs of the application, ignored.
class SilentSessionHost final : public orvella::SessionHost {
public:
    void afterNextFrame(std::function<void()>) override {}
    void replaceStackWithRoute(const QString&) override {}
    void resetShellController() override {}
    void showErrorNotice(const QString&) override {}
    void showSuccessNotice(const QString&) override {}
};

// The setup repositories' session, plus the signed-in session the lists wait for: the business
// record (which the rights come with) is answered at once; the rights come from `session`.
struct CatalogueFixture : ClientSessionFixture {
    CatalogueFixture()
    {
        server.on("GET", api("/business"), orvella::test::FakeResponse::json(R"({"data":{"companyName":"Kiosk"}})"));
        orvella::installSessionContext(container, sessionContext);
    }

    orvella::fakes::FakeCredentialStore store;
    orvella::fakes::FakePreferences prefs;
    orvella::Session signedIn { store, prefs };
    SilentSessionHost host;
    orvella::SessionContext sessionContext { signedIn, host };
};
