#pragma once

#include <QCoroTask>
#include <QString>

namespace orvella {

namespace state {
class ProviderContainer;
} // namespace state

// Whether the user holds key, asked once the business record (which brings the user's rights)
// is in: a read still on its way is waited for. A read that fails changes no rights: the answer
// comes from what is known, which is none before a first record.
QCoro::Task<bool> hasPermissionOnceKnown(state::ProviderContainer& container, QString key);

} // namespace orvella
