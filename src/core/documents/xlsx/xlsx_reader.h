#pragma once

#include "core/documents/xlsx/cell_value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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
// shared and inline strings (with their _xHHHH_ escapes), numbers, booleans; a number in a
// date or time format gives its date text ("2024-03-06", "2024-03-06 14:30:00", "14:30:00");
// formula cells give their cached value and error cells their text.
class XlsxReader final
{
public:
    XlsxReader() = delete;

    // The text of every refusal of a file's content.
    static QString notReadableText() { return QStringLiteral("This file is not a readable spreadsheet"); }

    // Throws XlsxError (notReadableText(), with what was wrong as its detail) for data that is
    // no readable xlsx workbook; never crashes on one.
    static SheetData readFirstSheet(const QByteArray& bytes);
    // The sheet at position (from 0) in workbook order, read the same way.
    static SheetData readSheet(const QByteArray& bytes, int position);
    // The names of the sheets in workbook order.
    static QStringList sheetNames(const QByteArray& bytes);
    // Also throws XlsxError when the file cannot be opened.
    static SheetData readFirstSheetFile(const QString& path);
};

// The column index (0-based) of a cell reference such as "AB12"; -1 when it has no letters.
int columnOfReference(QStringView reference);
// The part a relation's target names, seen from the folder of the part that holds the
// relation ("xl"): "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", "/xl/a.xml" gives
// "xl/a.xml". Empty when the target climbs above the package's root or is empty.
QString resolvePartName(const QString& folder, const QString& target);

} // namespace orvella::xlsx
