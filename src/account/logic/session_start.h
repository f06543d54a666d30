#pragma once

namespace orvella {

namespace state {
class ProviderContainer;
}

// Drops every provider that holds data of a session (the business record, the permissions and
// the lists features keep for the session), as a new session starts or a business profile is
// created. Never throws.
void dropSessionProviders(state::ProviderContainer& container);

} // namespace orvella
