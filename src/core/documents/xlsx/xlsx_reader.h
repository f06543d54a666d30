#pragma once

#include "core/documents/xlsx/cell_value.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace orvella::xlsx {

// The cells of one sheet: rows[r][c] for row r and column c, both from 0. Rows and cells the
// file leaves out are missing (a short or empty row, a monostate cell); nothing is shifted.
struct SheetData
{
    QString name;
    std::vector<std::vector<CellValue>> rows;

    const CellValue& cell(std::size_t row, std::size_t column) const;
};

// Reads xlsx files: the first sheet in workbook order (through the workbook's relations),
// shared and inline strings, numbers, booleans; formula cells give their cached value and
// error cells their text.
class XlsxReader final
{
public:
    XlsxReader() = delete;

    // Throws XlsxError for data that is no xlsx workbook.
    static SheetData readFirstSheet(const QByteArray& bytes);
    static SheetData readFirstSheetFile(const QString& path);
};

// The column index (0-based) of a cell reference such as "AB12"; -1 when it has no letters.
int columnOfReference(QStringView reference);

} // namespace orvella::xlsx
