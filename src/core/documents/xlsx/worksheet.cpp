#include "core/documents/xlsx/worksheet.h"

#include "core/documents/xlsx/workbook.h"
#include "core/documents/xlsx/xlsx_error.h"

#include <xlsxwriter.h>

namespace orvella::xlsx {

Worksheet::Worksheet(Workbook& workbook, lxw_worksheet* sheet, QString name)
    : m_workbook(workbook)
    , m_sheet(sheet)
    , m_name(std::move(name))
{
}

void Worksheet::write(int row, int column, const CellValue& value, lxw_format* format)
{
    if (m_workbook.m_closed)
        throw XlsxError(QStringLiteral("The workbook is already finished"));
    lxw_error error = LXW_NO_ERROR;
    const auto r = lxw_row_t(row);
    const auto c = lxw_col_t(column);
    if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        error = worksheet_write_string(m_sheet, r, c, utf8.constData(), format);
    } else if (const auto* number = std::get_if<double>(&value)) {
        error = worksheet_write_number(m_sheet, r, c, *number, format);
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        error = worksheet_write_boolean(m_sheet, r, c, *flag ? 1 : 0, format);
    } else if (format) {
        error = worksheet_write_blank(m_sheet, r, c, format);
    }
    if (error != LXW_NO_ERROR)
        throw XlsxError(QStringLiteral("Cannot write cell %1,%2 of \"%3\": %4")
                            .arg(row + 1)
                            .arg(column + 1)
                            .arg(m_name, QString::fromUtf8(lxw_strerror(error))));
}

void Worksheet::appendHeaderRow(const QStringList& titles, const CellStyle& style)
{
    lxw_format* fmt = m_workbook.format(style);
    for (int c = 0; c < titles.size(); ++c)
        write(m_nextRow, c, titles[c], fmt);
    ++m_nextRow;
}

void Worksheet::appendRow(const QList<CellValue>& cells, const std::optional<CellStyle>& style)
{
    lxw_format* fmt = style ? m_workbook.format(*style) : nullptr;
    for (int c = 0; c < cells.size(); ++c)
        write(m_nextRow, c, cells[c], fmt);
    ++m_nextRow;
}

void Worksheet::appendTextRow(const QStringList& texts, const std::optional<CellStyle>& style)
{
    lxw_format* fmt = style ? m_workbook.format(*style) : nullptr;
    for (int c = 0; c < texts.size(); ++c)
        write(m_nextRow, c, texts[c], fmt);
    ++m_nextRow;
}

void Worksheet::setColumnWidth(int first, int last, double width)
{
    worksheet_set_column(m_sheet, lxw_col_t(first), lxw_col_t(last), width, nullptr);
}

} // namespace orvella::xlsx
