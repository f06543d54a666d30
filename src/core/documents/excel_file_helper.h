#pragma once

#include "core/documents/document_services.h"

#include <QString>

#include <optional>

namespace orvella {

namespace xlsx {
class Workbook;
}

// Saving and opening spreadsheets, and opening any saved file.
class ExcelFileHelper final
{
public:
    ExcelFileHelper() = delete;

    // Writes "<company or Company>_<title>_<ms>.xlsx" into the documents folder, shows the
    // success notice and opens the file. A failure shows "Error: <error>" and logs
    // "Excel Save/Open Error: <error>". Shows no loading overlay. Never throws; gives the path
    // written, or nothing.
    static std::optional<QString> saveAndOpenExcel(const DocumentServices& services,
                                                   const std::optional<QString>& companyName,
                                                   xlsx::Workbook& workbook, const QString& title,
                                                   const QString& successText);

    // Opens a saved file in its default application: the opener first, then the fallback
    // opener, then the last opener (its answer not examined). An exception on the way is
    // logged ("File open fallback exception: <error>") and the fallback opener (or the opener)
    // is asked once more. When no opener took it, the success notice "Saved to <path>" tells
    // where the file is. Never throws; true when an opener accepted it.
    static bool openFile(const DocumentServices& services, const QString& path);

    // "Saved to <path>", the path as the system writes it.
    static QString savedToText(const QString& path);

private:
    static bool tryOpeners(const DocumentServices& services, const QString& path);
};

} // namespace orvella
