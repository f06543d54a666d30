#pragma once

#include "core/crud/client_session_provider.h"
#include "core/session/business_info_provider.h"
#include "support/fake_response.h"
#include "support/session_fixture.h"
#include "support/wait.h"

#include <QByteArray>

namespace orvella::test {

// A signed-in user over the session fixture: the token "tok" is stored, the session is the one
// the repositories reach through crud::clientSessionProvider, and the server answers the
// business record. `user` is the record's "user" object: without "visibility" the owner, with
// it a user who holds only the rights of that matrix.
struct SignedInFixture : SessionFixture {
    explicit SignedInFixture(
        const QByteArray& user = R"({"id":1,"name":"Owner"})", const QByteArray& businessExtras = {})
    {
        storeToken(QStringLiteral("tok"));
        container.read(crud::clientSessionProvider).setState(&sessionContext);
        server.on("GET", "/api/v1/business",
            FakeResponse::json(R"({"message":"ok","data":{"companyName":"Kiosk",)" + businessExtras
                + R"("user":)" + user + "}}"));
    }

    // Waits for the business record (and so the user's rights).
    bool signedIn()
    {
        container.read(businessInfoProvider);
        return waitUntil([&] { return container.read(businessInfoProvider).hasData(); });
    }
};

} // namespace orvella::test
