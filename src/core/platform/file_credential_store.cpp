/*
 * Keeps secrets as one JSON object in a single file. Nothing is cached: each lookup or change
 * reads the whole file again, and a change writes the whole object back. The coroutine methods
 * only wrap the synchronous ones, so the caller's thread does the file access.
 */
#include "core/platform/file_credential_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

namespace orvella {

Q_LOGGING_CATEGORY(lcFileCredentials, "orvella.credentials.file")

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// A folder needs the execute bit to be entered: 0700 here against 0600 for the file.
constexpr auto kOwnerOnlyDir = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

bool isInside(const QString& path, const QString& folder)
{
    // An empty folder means the location is unknown; QDir would take it for the current directory.
    if (folder.isEmpty())
        return false;
    const QString cleanFolder = QDir::cleanPath(QDir(folder).absolutePath());
    const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The added slash keeps siblings apart: /home/u/Documents2/x does not lie inside
    // /home/u/Documents.
    return cleanPath == cleanFolder || cleanPath.startsWith(cleanFolder + QLatin1Char('/'));
}

QJsonObject readAll(const QString& path)
{
    QFile file(path);
    // A file that is missing, as before the first write, gives an empty object without a warning.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcFileCredentials) << "credential file unreadable, treated as empty";
        return {};
    }
    return doc.object();
}

bool writeAll(const QString& path, const QJsonObject& entries)
{
    const QFileInfo info(path);
    QDir dir = info.absoluteDir();
    if (!dir.exists()) {
        if (!dir.mkpath(QStringLiteral(".")))
            return false;
        // Only a folder made here is narrowed; an existing one keeps its permissions.
        QFile::setPermissions(dir.absolutePath(), kOwnerOnlyDir);
    }
    // QSaveFile writes to a temporary file and commit() puts it in place, so a failure before that
    // leaves the old entries intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Closed to others before a byte is written.
    if (!file.setPermissions(kOwnerOnly)) {
        file.cancelWriting();
        return false;
    }
    // The result needs no check here: QSaveFile remembers a write error and commit() then returns
    // false.
    file.write(QJsonDocument(entries).toJson(QJsonDocument::Compact));
    if (!file.commit())
        return false;
    // False at this point comes after the new content is in place.
    return QFile::setPermissions(path, kOwnerOnly);
}

} // namespace

FileCredentialStore::FileCredentialStore(QString filePath, QObject* parent)
    : CredentialStore(parent)
    , m_path(filePath.isEmpty() ? defaultPath() : std::move(filePath))
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A refused path does not stop construction; filePath() tells which file is really used.
    if (isInside(m_path, documents)) {
        qCWarning(lcFileCredentials) << "credential file refused inside the documents folder";
        m_path = defaultPath();
    }
}

QString FileCredentialStore::defaultPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.local/share/Orvella");
    return folder + QStringLiteral("/credentials.json");
}

std::optional<QString> FileCredentialStore::value(const QString& key) const
{
    const QJsonObject entries = readAll(m_path);
    const auto it = entries.constFind(key);
    // An entry that is not a string counts as missing.
    if (it == entries.constEnd() || !it->isString())
        return std::nullopt;
    return it->toString();
}

bool FileCredentialStore::setValue(const QString& key, const QString& value)
{
    QJsonObject entries = readAll(m_path);
    entries.insert(key, value);
    const bool ok = writeAll(m_path, entries);
    if (!ok)
        qCWarning(lcFileCredentials) << "could not write the credential file";
    return ok;
}

bool FileCredentialStore::removeValue(const QString& key)
{
    // Removing an absent key succeeds without a write, so no file is created just for that.
    if (!QFile::exists(m_path))
        return true;
    QJsonObject entries = readAll(m_path);
    if (!entries.contains(key))
        return true;
    entries.remove(key);
    return writeAll(m_path, entries);
}

QCoro::Task<std::optional<QString>> FileCredentialStore::read(QString key)
{
    co_return value(key);
}

QCoro::Task<bool> FileCredentialStore::write(QString key, QString value)
{
    co_return setValue(key, value);
}

QCoro::Task<bool> FileCredentialStore::remove(QString key)
{
    co_return removeValue(key);
}

} // namespace orvella
