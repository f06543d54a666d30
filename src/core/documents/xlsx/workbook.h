#pragma once

#include "core/documents/xlsx/cell_style.h"
#include "core/documents/xlsx/worksheet.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace orvella::xlsx {

// An xlsx workbook of text, number and truth-value cells with styled rows. Each sheet's XML
// goes straight into its own deflate stream as rows are appended, so memory holds only the
// compressed sheets and does not grow with the rows otherwise. Texts are stored inline in
// their cells; the fixed parts (content types, relations, workbook, styles) are written when
// the workbook is encoded.
class Workbook final
{
public:
    struct Options
    {
        // Kept for callers: every workbook now streams its rows.
        bool constantMemory = false;
    };

    explicit Workbook(Options options);
    Workbook() : Workbook(Options {}) {}
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // A new sheet. Throws XlsxError for a name spreadsheet programs refuse (empty, over 31
    // characters, one of []:*?/\ or a control character, an apostrophe at either end, or
    // already taken in any letter case).
    Worksheet& addSheet(const QString& name);
    Worksheet* sheet(const QString& name);
    int sheetCount() const { return int(m_sheets.size()); }

    // Finishes the workbook and gives its bytes; nothing when it cannot be written. The
    // workbook takes no more rows afterwards; later calls give the same bytes.
    std::optional<QByteArray> encode();

private:
    friend class Worksheet;
    // The index of a cell format in the styles part (0: the default look).
    int styleIndex(const CellStyle& style);
    bool closed() const { return m_closed; }
    QByteArray encodeParts();

    std::vector<std::unique_ptr<Worksheet>> m_sheets;
    std::vector<CellStyle> m_styles; // format i + 1
    std::optional<QByteArray> m_bytes;
    bool m_closed = false;
};

} // namespace orvella::xlsx
