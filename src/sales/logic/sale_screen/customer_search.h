#pragma once

#include "core/records/party.h"

#include <QString>

// The customer search itself is core/records/party_search.h.
namespace orvella::sales {

// The initial of a party's avatar: the first character of its name in upper case, "C" without one.
QString customerInitial(const parties::Party& party);

} // namespace orvella::sales
