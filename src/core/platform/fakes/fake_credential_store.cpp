/*
 * Keeps secrets in a map and counts each call before its outcome is decided, so failed calls count
 * too.
 */
#include "core/platform/fakes/fake_credential_store.h"

namespace orvella::fakes {

QCoro::Task<std::optional<QString>> FakeCredentialStore::read(QString key)
{
    ++readCount;
    const auto it = entries.constFind(key);
    // A missing key gives nullopt, while a stored empty string comes back as a value.
    if (it == entries.constEnd())
        co_return std::nullopt;
    co_return *it;
}

QCoro::Task<bool> FakeCredentialStore::write(QString key, QString value)
{
    ++writeCount;
    if (!succeeds)
        co_return false;
    entries.insert(key, value);
    co_return true;
}

QCoro::Task<bool> FakeCredentialStore::remove(QString key)
{
    ++removeCount;
    if (!succeeds)
        co_return false;
    entries.remove(key);
    co_return true;
}

} // namespace orvella::fakes
