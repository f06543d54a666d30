#pragma once

#include "core/platform/credential_store.h"
#include "core/platform/file_credential_store.h"

#include <chrono>
#include <memory>

namespace QKeychain {
class Job;
}

namespace orvella {

// The desktop's secret service through QtKeychain. Where none answers (no backend, an error of
// the service, no answer in time), the entries go to the owner-only fallback file instead, and
// stay there for the rest of the run.
class KeychainCredentialStore final : public CredentialStore
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeychainCredentialStore)
public:
    // service: the name the entries are filed under in the keychain.
    KeychainCredentialStore(QString service, std::unique_ptr<FileCredentialStore> fallback,
                            QObject* parent = nullptr);
    ~KeychainCredentialStore() override;

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    // True once the secret service has failed and the file is in use.
    bool usesFallback() const { return m_fallbackOnly; }
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
    // Runs the job; false when the keychain did not answer in time.
    QCoro::Task<bool> run(QKeychain::Job* job);
    void switchToFallback(const QString& reason);

    QString m_service;
    std::unique_ptr<FileCredentialStore> m_fallback;
    bool m_fallbackOnly = false;
    std::chrono::milliseconds m_timeout{5000};
};

} // namespace orvella
