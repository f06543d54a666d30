#pragma once

#include "printing/logic/engine/thermer_widget.h"

#include <QMap>

#include <optional>

namespace orvella::printing {

// One row of a table: one element per column, in column order (mirrored in right-to-left).
// Not an element itself; it stands only inside a ThermerTable.
struct ThermerTableRow
{
    ThermerWidgetList cells;
};

// Rows of cells in columns of fixed fractions of the width, with an optional header ruled
// above and below. The column count is the cell count of the first data row, or of the
// header when there are no data rows. Cells are top-aligned; a row is as tall as its tallest
// cell.
class ThermerTable final : public ThermerWidget
{
public:
    ThermerTable(QList<ThermerTableRow> rows, std::optional<ThermerTableRow> header,
                 QMap<int, double> columnWidths, double rowSpacing, bool gridLines)
        : m_rows(std::move(rows))
        , m_header(std::move(header))
        , m_columnWidths(std::move(columnWidths))
        , m_rowSpacing(rowSpacing)
        , m_gridLines(gridLines)
    {
    }

    const QList<ThermerTableRow>& rows() const { return m_rows; }
    const std::optional<ThermerTableRow>& header() const { return m_header; }
    // Share of the table width by column index; unlisted columns share what is left equally.
    const QMap<int, double>& columnWidths() const { return m_columnWidths; }
    double rowSpacing() const { return m_rowSpacing; }
    // Off: the header is ruled with rows of "-" glyphs. On: 1-px rules above and below the
    // header and below every data row, and columns of "|" glyphs between and after the cells.
    bool gridLines() const { return m_gridLines; }

    int columnCount() const
    {
        if (!m_rows.isEmpty())
            return int(m_rows.front().cells.size());
        return m_header ? int(m_header->cells.size()) : 0;
    }

    QString typeName() const override { return QStringLiteral("ThermerTable"); }

private:
    const QList<ThermerTableRow> m_rows;
    const std::optional<ThermerTableRow> m_header;
    const QMap<int, double> m_columnWidths;
    const double m_rowSpacing;
    const bool m_gridLines;
};

} // namespace orvella::printing
