#pragma once

#include "core/documents/xlsx/cell_style.h"
#include "core/documents/xlsx/worksheet.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QTemporaryDir;
struct lxw_workbook;
struct lxw_format;

namespace orvella::xlsx {

// An xlsx workbook written with libxlsxwriter. In constant-memory mode every row goes to
// disk as soon as the next one starts, so memory does not grow with the rows (texts are then
// stored inline rather than shared).
class Workbook final
{
public:
    struct Options
    {
        bool constantMemory = false;
    };

    // Throws XlsxError when no temporary storage is available.
    explicit Workbook(Options options);
    Workbook() : Workbook(Options {}) {}
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // A new sheet. Throws XlsxError for a name Excel refuses (empty, over 31 characters,
    // one of []:*?/\, or already taken).
    Worksheet& addSheet(const QString& name);
    Worksheet* sheet(const QString& name);
    int sheetCount() const { return int(m_sheets.size()); }

    // Finishes the workbook and gives its bytes; nothing when the writer fails. The workbook
    // takes no more rows afterwards; later calls give the same bytes.
    std::optional<QByteArray> encode();

private:
    friend class Worksheet;
    lxw_format* format(const CellStyle& style);

    Options m_options;
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_path;
    QByteArray m_tmpdir;
    lxw_workbook* m_book = nullptr;
    std::vector<std::unique_ptr<Worksheet>> m_sheets;
    std::vector<std::pair<CellStyle, lxw_format*>> m_formats;
    std::optional<QByteArray> m_bytes;
    bool m_closed = false;
};

} // namespace orvella::xlsx
