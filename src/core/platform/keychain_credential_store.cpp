#include "core/platform/keychain_credential_store.h"

#include "core/platform/signal_or_timeout.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QCoroTask>

#include <memory>

#include <qt6keychain/keychain.h>

namespace orvella {

Q_LOGGING_CATEGORY(lcKeychain, "orvella.credentials.keychain")

namespace {

// Errors that mean the secret service itself is missing or broken, not that the entry is.
bool serviceUnavailable(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
    case QKeychain::AccessDenied:
        return true;
    default:
        return false;
    }
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service,
                                                 std::unique_ptr<FileCredentialStore> fallback,
                                                 QObject* parent)
    : CredentialStore(parent)
    , m_service(std::move(service))
    , m_fallback(fallback ? std::move(fallback) : std::make_unique<FileCredentialStore>())
{
}

KeychainCredentialStore::~KeychainCredentialStore() = default;

void KeychainCredentialStore::switchToFallback(const QString& reason)
{
    if (!m_fallbackOnly)
        qCWarning(lcKeychain) << "secret service unavailable, using the owner-only file:" << reason;
    m_fallbackOnly = true;
}

QCoro::Task<bool> KeychainCredentialStore::run(QKeychain::Job* job)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    QPointer<QKeychain::Job> guard(job);
    // Connected before the start, so an answer given at once is seen too.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(job, &QKeychain::Job::finished, job, [answered] { *answered = true; });
    job->start();
    if (!*answered)
        co_await SignalOrTimeout(job, &QKeychain::Job::finished, m_timeout);
    co_return *answered && guard;
}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString key)
{
    QPointer<KeychainCredentialStore> self(this);
    if (!m_fallbackOnly) {
        auto* job = new QKeychain::ReadPasswordJob(m_service, this);
        job->setKey(key);
        const bool answered = co_await run(job);
        if (!self)
            co_return std::nullopt;
        if (!answered) {
            switchToFallback(QStringLiteral("no answer"));
        } else if (job->error() == QKeychain::NoError) {
            co_return job->textData();
        } else if (serviceUnavailable(job->error())) {
            switchToFallback(job->errorString());
        }
        // EntryNotFound falls through: an entry written while the service was down is in the file.
    }
    co_return m_fallback->value(key);
}

QCoro::Task<bool> KeychainCredentialStore::write(QString key, QString value)
{
    QPointer<KeychainCredentialStore> self(this);
    if (!m_fallbackOnly) {
        auto* job = new QKeychain::WritePasswordJob(m_service, this);
        job->setKey(key);
        job->setTextData(value);
        const bool answered = co_await run(job);
        if (!self)
            co_return false;
        if (answered && job->error() == QKeychain::NoError) {
            // No copy of the secret stays behind in the file.
            m_fallback->removeValue(key);
            co_return true;
        }
        if (answered && !serviceUnavailable(job->error())) {
            // This entry alone goes to the file; reads find it there after the keychain's miss.
            qCWarning(lcKeychain) << "keychain refused the entry, keeping it in the owner-only file:"
                                  << job->errorString();
            co_return m_fallback->setValue(key, value);
        }
        switchToFallback(answered ? job->errorString() : QStringLiteral("no answer"));
    }
    co_return m_fallback->setValue(key, value);
}

QCoro::Task<bool> KeychainCredentialStore::remove(QString key)
{
    QPointer<KeychainCredentialStore> self(this);
    bool removed = true;
    if (!m_fallbackOnly) {
        auto* job = new QKeychain::DeletePasswordJob(m_service, this);
        job->setKey(key);
        const bool answered = co_await run(job);
        if (!self)
            co_return false;
        if (!answered) {
            switchToFallback(QStringLiteral("no answer"));
        } else if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) {
            if (serviceUnavailable(job->error()))
                switchToFallback(job->errorString());
            else
                removed = false;
        }
    }
    // The file may hold the entry from a run without a secret service.
    co_return m_fallback->removeValue(key) && removed;
}

} // namespace orvella
