#pragma once

#include "support/session_fixture.h"

namespace accounttest {

using orvella::test::SessionFixture;
using orvella::test::TestSessionHost;

} // namespace accounttest
