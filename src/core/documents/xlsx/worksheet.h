#pragma once

#include "core/documents/xlsx/cell_style.h"
#include "core/documents/xlsx/cell_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct lxw_worksheet;
struct lxw_format;

namespace orvella::xlsx {

class Workbook;

// One named sheet of a workbook being written. Rows are appended top to bottom (which is all
// the constant-memory mode allows).
class Worksheet final
{
public:
    const QString& name() const { return m_name; }
    // The number of rows written so far; the next row goes there (0-based).
    int rowCount() const { return m_nextRow; }

    // A row of texts in a style (a styled header row).
    void appendHeaderRow(const QStringList& titles, const CellStyle& style);
    // A row of cells; missing cells are left out. The style, when given, applies to every cell.
    void appendRow(const QList<CellValue>& cells, const std::optional<CellStyle>& style = std::nullopt);
    // A row of texts.
    void appendTextRow(const QStringList& texts, const std::optional<CellStyle>& style = std::nullopt);
    // Skips rows (empty rows in the sheet).
    void skipRows(int count) { m_nextRow += count; }
    // Column width in characters, for columns first..last.
    void setColumnWidth(int first, int last, double width);

private:
    friend class Workbook;
    Worksheet(Workbook& workbook, lxw_worksheet* sheet, QString name);
    void write(int row, int column, const CellValue& value, lxw_format* format);

    Workbook& m_workbook;
    lxw_worksheet* m_sheet;
    QString m_name;
    int m_nextRow = 0;
};

} // namespace orvella::xlsx
