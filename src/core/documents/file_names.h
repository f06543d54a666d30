#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvella {

// The names under which documents are saved.
class FileNames final
{
public:
    FileNames() = delete;

    // One part of a name: \ / : * ? " < > | (and control characters) become "_", then blanks
    // at both ends go. Other characters stay; the part may end up empty.
    static QString cleanPart(const QString& part);
    // "Orvella-<company>-<number>.pdf", both parts cleaned.
    static QString pdfFileName(const QString& companyName, const QString& documentNumber);
    // "<company or Company>_<title>_<ms>.xlsx", the parts cleaned.
    static QString excelFileName(const std::optional<QString>& companyName, const QString& title, qint64 msSinceEpoch);
    // A whole file name made safe: leading dots become "_" (no hidden files, no "." or "..").
    static QString safeFileName(const QString& fileName);
    // The path of fileName inside folder. Throws std::runtime_error when the name would leave
    // the folder or the folder is unknown.
    static QString pathInFolder(const QString& folder, const QString& fileName);
    // Writes the file whole (created, or replaced); throws std::runtime_error on failure.
    static void writeWholeFile(const QString& path, const QByteArray& bytes);
};

} // namespace orvella
