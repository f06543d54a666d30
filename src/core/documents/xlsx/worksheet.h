#pragma once

#include "core/documents/xlsx/cell_style.h"
#include "core/documents/xlsx/cell_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace orvella::xlsx {

class DeflateStream;
class Workbook;
class XmlBuffer;

// One named sheet of a workbook being written. Rows are appended top to bottom; each goes
// into the sheet's compressed XML at once.
class Worksheet final
{
public:
    ~Worksheet();

    const QString& name() const { return m_name; }
    // The number of rows written so far; the next row goes there (0-based).
    int rowCount() const { return m_nextRow; }

    // A row of texts in a style (a styled header row).
    void appendHeaderRow(const QStringList& titles, const CellStyle& style);
    // A row of cells; missing cells are left out, and so are numbers that are not finite
    // (NaN, infinities), which no spreadsheet can hold. The style, when given, applies to
    // every cell (a missing cell then keeps the style, empty).
    void appendRow(const QList<CellValue>& cells, const std::optional<CellStyle>& style = std::nullopt);
    // A row of texts.
    void appendTextRow(const QStringList& texts, const std::optional<CellStyle>& style = std::nullopt);
    // Skips rows (empty rows in the sheet).
    void skipRows(int count);
    // Column width in characters, for columns first..last (0-based); may be set at any time.
    void setColumnWidth(int first, int last, double width);

private:
    friend class Workbook;
    Worksheet(Workbook& workbook, QString name, bool first);
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    template <class Cells>
    void writeRow(const Cells& cells, int style);
    void writeCell(int column, const CellValue& value, int style);
    void startRow();
    void checkOpen() const;
    // Ends the sheet's XML; gives the part's deflated pieces, CRC and length.
    void finish(std::vector<QByteArray>& deflated, std::uint32_t& crc, std::uint64_t& plainSize);

    struct ColumnWidth
    {
        int first;
        int last;
        double width;
    };

    Workbook& m_workbook;
    QString m_name;
    bool m_first;
    int m_nextRow = 0;
    bool m_rowOpen = false;
    int m_lastColumn = -1; // widest row, for the sheet's dimension
    int m_lastRow = -1;
    std::vector<ColumnWidth> m_widths;
    std::unique_ptr<DeflateStream> m_stream;
    std::unique_ptr<XmlBuffer> m_xml;
};

} // namespace orvella::xlsx
