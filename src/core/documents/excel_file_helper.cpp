/*
 * Turns a workbook into a saved .xlsx file and hands it to an application. saveAndOpenExcel runs
 * naming, encoding, writing, the notice and the opening in that order inside one try block, so an
 * exception from a step becomes an error notice and an empty result. Opening goes through
 * tryOpeners, which answers false instead of throwing, and openFile turns that false into a notice
 * of where the file is.
 */
#include "core/documents/excel_file_helper.h"

#include "core/documents/document_feedback.h"
#include "core/documents/documents_log.h"
#include "core/documents/file_names.h"
#include "core/documents/xlsx/workbook.h"
#include "core/platform/clock.h"
#include "core/platform/file_opener.h"
#include "core/platform/standard_paths.h"
#include "core/state/provider_error.h"

#include <QDir>

#include <stdexcept>

namespace orvella {

std::optional<QString> ExcelFileHelper::saveAndOpenExcel(const DocumentServices& services,
                                                         const std::optional<QString>& companyName,
                                                         xlsx::Workbook& workbook, const QString& title,
                                                         const QString& successText)
{
    try {
        const QString folder = services.paths.documents();
        const QString name = FileNames::excelFileName(companyName, title, services.clock.msSinceEpoch());
        const QString path = FileNames::pathInFolder(folder, name);
        // Encoding comes before the write, so a workbook that cannot be encoded neither creates
        // nor replaces a file.
        const std::optional<QByteArray> bytes = workbook.encode();
        if (!bytes)
            throw std::runtime_error("Failed to encode Excel data");
        FileNames::writeWholeFile(path, *bytes);
        services.feedback.showSuccess(successText);
        // The answer is ignored: the file is already written, so its path is returned even when no
        // application took it.
        openFile(services, path);
        return path;
    } catch (...) {
        const QString text = state::describeException(std::current_exception());
        services.feedback.showError(QStringLiteral("Error: ") + text);
        qCInfo(lcDocuments).noquote() << QStringLiteral("Excel Save/Open Error: ") + text;
        return std::nullopt;
    }
}

bool ExcelFileHelper::openFile(const DocumentServices& services, const QString& path)
{
    const bool opened = tryOpeners(services, path);
    // Nothing opens it: say where it went, or the user takes the silence for a failed export.
    if (!opened)
        services.feedback.showSaved(path);
    return opened;
}

QString ExcelFileHelper::savedToText(const QString& path)
{
    return QStringLiteral("Saved to ") + QDir::toNativeSeparators(path);
}

bool ExcelFileHelper::tryOpeners(const DocumentServices& services, const QString& path)
{
    try {
        if (services.opener.open(path))
            return true;
        if (services.fallbackOpener && services.fallbackOpener->open(path))
            return true;
        if (services.lastOpener)
            return services.lastOpener->open(path);
        return false;
    } catch (...) {
        qCInfo(lcDocuments).noquote() << QStringLiteral("File open fallback exception: ")
                + state::describeException(std::current_exception());
        try {
            // An exception from the first opener jumps here before the fallback was asked, so this
            // call can be the fallback's first chance.
            FileOpener& retry = services.fallbackOpener ? *services.fallbackOpener : services.opener;
            return retry.open(path);
        } catch (...) {
            return false;
        }
    }
}

} // namespace orvella
