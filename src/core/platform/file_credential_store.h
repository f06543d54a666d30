#pragma once

#include "core/platform/credential_store.h"

namespace orvella {

// Secrets in one file readable by its owner only (mode 0600), inside the user's application
// data folder. The store behind the keychain where no secret service answers.
class FileCredentialStore final : public CredentialStore
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileCredentialStore)
public:
    // filePath empty: defaultPath().
    explicit FileCredentialStore(QString filePath = {}, QObject* parent = nullptr);

    // "credentials.json" in the application data folder; never the documents folder.
    static QString defaultPath();
    QString filePath() const { return m_path; }

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<bool> write(QString key, QString value) override;
    QCoro::Task<bool> remove(QString key) override;

    // The same operations, done at once.
    std::optional<QString> value(const QString& key) const;
    bool setValue(const QString& key, const QString& value);
    bool removeValue(const QString& key);

private:
    QString m_path;
};

} // namespace orvella
