#pragma once

#include "core/platform/fakes/fake_reachability.h"
#include "support/session_fixture.h"

#include <QByteArray>
#include <QCoroTask>

namespace authtest {

using orvella::test::SessionFixture;
using orvella::test::TestSessionHost;

// Sign-in answers and business records as the server sends them.
inline const QByteArray kBusinessRecord = R"({"message":"ok","data":{"companyName":"Kiosk","user":{"id":1}}})";

} // namespace authtest
