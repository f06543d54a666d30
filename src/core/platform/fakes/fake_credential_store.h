#pragma once

#include "core/platform/credential_store.h"

#include <QMap>

namespace orvella::fakes {

// Secrets in memory; counts the calls so a test can see when the store was asked.
class FakeCredentialStore final : public CredentialStore
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakeCredentialStore)
public:
    using CredentialStore::CredentialStore;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    QMap<QString, QString> entries;
    int readCount = 0;
    int writeCount = 0;
    int removeCount = 0;
    // When false, writes and removals report failure and change nothing.
    bool succeeds = true;
};

} // namespace orvella::fakes
