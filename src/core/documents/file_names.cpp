/*
 * Builds the names of saved documents, places them in a folder and writes their bytes. Both name
 * builders clean the variable parts first and then pass the joined name through safeFileName. A
 * caller takes that name through pathInFolder and gives the resulting path to writeWholeFile,
 * which does no path checks of its own.
 */
#include "core/documents/file_names.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace orvella {

QString FileNames::cleanPart(const QString& part)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString cleaned = part;
    // Each forbidden character is replaced one for one and trimming comes last, so " A/B: 7 "
    // becomes "A_B_ 7" with its inner blank kept.
    for (QChar& ch : cleaned)
        if (forbidden.contains(ch) || ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            ch = QLatin1Char('_');
    return cleaned.trimmed();
}

QString FileNames::safeFileName(const QString& fileName)
{
    QString name = fileName;
    for (qsizetype i = 0; i < name.size() && name[i] == QLatin1Char('.'); ++i)
        name[i] = QLatin1Char('_');
    if (name.isEmpty())
        name = QStringLiteral("_");
    return name;
}

QString FileNames::pdfFileName(const QString& companyName, const QString& documentNumber)
{
    return safeFileName(QStringLiteral("Orvella-") + cleanPart(companyName) + QLatin1Char('-')
                        + cleanPart(documentNumber) + QStringLiteral(".pdf"));
}

QString FileNames::excelFileName(const std::optional<QString>& companyName, const QString& title, qint64 msSinceEpoch)
{
    return safeFileName(cleanPart(companyName.value_or(QStringLiteral("Company"))) + QLatin1Char('_')
                        + cleanPart(title) + QLatin1Char('_') + QString::number(msSinceEpoch)
                        + QStringLiteral(".xlsx"));
}

QString FileNames::pathInFolder(const QString& folder, const QString& fileName)
{
    // QDir takes an empty path as the working directory, so without this test the file would land
    // there.
    if (folder.trimmed().isEmpty())
        throw std::runtime_error("The documents folder is not known");
    // Base and path are both cleaned, since the parent comparison below works on plain text.
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + fileName);
    const QFileInfo info(path);
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\'))
        || fileName == QLatin1String(".") || fileName == QLatin1String("..")
        || QDir::cleanPath(info.absolutePath()) != base)
        throw std::runtime_error(("File name leaves the documents folder: " + fileName).toStdString());
    return path;
}

void FileNames::writeWholeFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(("Cannot write " + path + ": " + file.errorString()).toStdString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(("Cannot write " + path + ": " + file.errorString()).toStdString());
}

} // namespace orvella
