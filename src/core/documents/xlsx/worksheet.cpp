/*
 * Turns appended rows into worksheet XML and compresses it on the way, so a row cannot be changed
 * once written. The append methods share writeRow, which passes cells one by one to writeCell;
 * that writes through m_xml into m_stream. Along the way the sheet records the furthest column and
 * row used and the requested widths. finish needs these for the XML that comes before the rows,
 * which it makes last and places in front. Workbook calls finish once, after closing itself, and
 * the sheet's streams are gone from then on.
 */
#include "core/documents/xlsx/worksheet.h"

#include "core/documents/xlsx/deflate_stream.h"
#include "core/documents/xlsx/workbook.h"
#include "core/documents/xlsx/xlsx_error.h"
#include "core/documents/xlsx/xml_buffer.h"

#include <algorithm>
#include <cmath>

namespace orvella::xlsx {

namespace {

constexpr int kMaxRows = 1'048'576;
constexpr int kMaxColumns = 16'384;
// What one cell can hold, in UTF-16 units as spreadsheet programs count them.
constexpr qsizetype kMaxCellText = 32'767;

// A longer text is cut to the limit, its last character an ellipsis (never half a pair).
QString cellText(const QString& text)
{
    if (text.size() <= kMaxCellText)
        return text;
    // One unit is kept free for the ellipsis. If the last unit kept is the first half of a
    // surrogate pair, it goes too, so a cut text has 32,767 or 32,766 units.
    qsizetype keep = kMaxCellText - 1;
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

// XML readers may drop blanks at the edges of a text unless the element is marked
// xml:space="preserve"; blanks inside the text do not need the mark.
bool needsPreserve(QStringView text)
{
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); };
    return !text.isEmpty() && (blank(text.front()) || blank(text.back()));
}

// The column is 0-based and the row 1-based. The letters are a base-26 number without a zero,
// hence the c - 1 in both steps: column 27 starts at c = 28, gives B, then c = 1 gives A, so row 5
// yields "AB5".
QByteArray cellName(int column, int row)
{
    QByteArray letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(char('A' + (c - 1) % 26));
    return letters + QByteArray::number(row);
}

} // namespace

// The XML buffer is built on the deflate stream, so m_stream must stay declared before m_xml in
// the class: members are made in that order and destroyed in reverse.
Worksheet::Worksheet(Workbook& workbook, QString name, bool first)
    : m_workbook(workbook)
    , m_name(std::move(name))
    , m_first(first)
    , m_stream(std::make_unique<DeflateStream>(1))
    , m_xml(std::make_unique<XmlBuffer>(*m_stream))
{
}

// Defined here because the header only forward-declares DeflateStream and XmlBuffer, and a
// unique_ptr needs the full type to delete it.
Worksheet::~Worksheet() = default;

void Worksheet::checkOpen() const
{
    if (m_workbook.closed())
        throw XlsxError(QStringLiteral("The workbook is already finished"));
}

// m_nextRow is 0-based, so the last row that passes is 1,048,575, which the sheet shows as
// 1,048,576.
void Worksheet::startRow()
{
    if (m_nextRow >= kMaxRows)
        throw XlsxError(QStringLiteral("The sheet \"%1\" cannot hold more than %2 rows").arg(m_name).arg(kMaxRows));
}

void Worksheet::writeCell(int column, const CellValue& value, int style)
{
    const auto* number = std::get_if<double>(&value);
    const bool empty = isMissing(value) || (number && !std::isfinite(*number));
    // This comes before the column check, so missing values beyond the last column do no harm as
    // long as the row has no style.
    if (empty && style == 0)
        return;
    if (column >= kMaxColumns)
        throw XlsxError(QStringLiteral("The sheet \"%1\" cannot hold more than %2 columns").arg(m_name).arg(kMaxColumns));
    XmlBuffer& x = *m_xml;
    // The row element is opened by the first cell that has something to write. A row of nothing
    // but unstyled missing cells therefore leaves no trace in the XML apart from its number being
    // used up.
    if (!m_rowOpen) {
        x.raw("<row r=\"");
        x.integer(std::uint32_t(m_nextRow + 1));
        x.raw("\">");
        m_rowOpen = true;
    }
    m_lastColumn = std::max(m_lastColumn, column);
    x.raw("<c r=\"");
    x.cellReference(column, std::uint32_t(m_nextRow + 1));
    x.raw('"');
    if (style != 0) {
        x.raw(" s=\"");
        x.integer(std::uint32_t(style));
        x.raw('"');
    }
    // Reached only with a style: the cell is written without a value so that its fill or border
    // still shows.
    if (empty) {
        x.raw("/>");
    } else if (number) {
        x.raw("><v>");
        x.number(*number);
        x.raw("</v></c>");
    } else if (const auto* whole = std::get_if<QString>(&value)) {
        const QString text = cellText(*whole);
        x.raw(needsPreserve(text) ? std::string_view(" t=\"inlineStr\"><is><t xml:space=\"preserve\">")
                                  : std::string_view(" t=\"inlineStr\"><is><t>"));
        x.text(text);
        x.raw("</t></is></c>");
    } else {
        x.raw(std::get<bool>(value) ? std::string_view(" t=\"b\"><v>1</v></c>") : std::string_view(" t=\"b\"><v>0</v></c>"));
    }
}

template <class Cells>
void Worksheet::writeRow(const Cells& cells, int style)
{
    // This must come first: once the workbook has finished its sheets, m_xml is null.
    checkOpen();
    startRow();
    m_rowOpen = false;
    for (qsizetype c = 0; c < cells.size(); ++c) {
        // A QStringList holds plain strings, which are wrapped one at a time, so a text row needs
        // no converted copy of the whole list.
        if constexpr (std::is_same_v<Cells, QStringList>)
            writeCell(int(c), CellValue { cells[c] }, style);
        else
            writeCell(int(c), cells[c], style);
    }
    // m_lastRow moves only for rows that have an element, so trailing blank rows do not widen the
    // sheet's dimension.
    if (m_rowOpen) {
        m_xml->raw("</row>");
        m_lastRow = m_nextRow;
        m_rowOpen = false;
    }
    // Advances for a blank row as well, so the rows after it keep their place.
    ++m_nextRow;
}

void Worksheet::appendHeaderRow(const QStringList& titles, const CellStyle& style)
{
    writeRow(titles, m_workbook.styleIndex(style));
}

void Worksheet::appendRow(const QList<CellValue>& cells, const std::optional<CellStyle>& style)
{
    // A style equal to the default look also gives 0, so missing cells are then left out just as
    // without a style.
    writeRow(cells, style ? m_workbook.styleIndex(*style) : 0);
}

void Worksheet::appendTextRow(const QStringList& texts, const std::optional<CellStyle>& style)
{
    writeRow(texts, style ? m_workbook.styleIndex(*style) : 0);
}

void Worksheet::skipRows(int count)
{
    checkOpen();
    // A negative count skips nothing. The position stops at the row limit, where the next append
    // throws in startRow.
    m_nextRow = std::min(kMaxRows, m_nextRow + std::max(0, count));
}

// Checks and notes the setting only; finish settles overlaps. The range is 0-based and includes
// both ends, while the error message counts columns from 1.
void Worksheet::setColumnWidth(int first, int last, double width)
{
    checkOpen();
    if (first < 0 || last < first || last >= kMaxColumns || !std::isfinite(width) || width < 0 || width > 255)
        throw XlsxError(QStringLiteral("Invalid column width for columns %1 to %2").arg(first + 1).arg(last + 1));
    m_widths.push_back({ first, last, width });
}

void Worksheet::finish(std::vector<QByteArray>& deflated, std::uint32_t& crc, std::uint64_t& plainSize)
{
    m_xml->raw("</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
               "footer=\"0.3\"/></worksheet>");
    // The order matters: the buffered XML must reach the deflate stream before that stream is
    // ended, and its checksum and length are read below only after that.
    m_xml->flush();
    m_stream->finish();

    // What comes before the rows is known only now (the dimension, the column widths): it goes
    // in front of the rows' stream as stored blocks.
    QByteArray head = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">");
    // The dimension runs from A1 to the furthest column and row used, which need not meet in a
    // filled cell. With m_lastColumn 2 and m_lastRow 4 it is A1:C5; an empty sheet, or one with
    // just A1 filled, stays "A1".
    head += "<dimension ref=\"A1";
    if (m_lastRow >= 0 && (m_lastRow > 0 || m_lastColumn > 0))
        head += ':' + cellName(m_lastColumn, m_lastRow + 1);
    head += "\"/><sheetViews><sheetView ";
    if (m_first)
        head += "tabSelected=\"1\" ";
    head += "workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
    if (!m_widths.empty()) {
        // Later settings win; each column takes the last width given for it.
        std::vector<std::pair<int, double>> columns;
        // Spreads the ranges over single columns so that overlaps resolve themselves. Columns 0 to
        // 2 at width 10, then column 1 at 20, end as 10, 20, 10.
        for (const ColumnWidth& w : m_widths)
            for (int c = w.first; c <= w.last; ++c) {
                auto it = std::find_if(columns.begin(), columns.end(), [c](const auto& p) { return p.first == c; });
                if (it != columns.end())
                    it->second = w.width;
                else
                    columns.emplace_back(c, w.width);
            }
        // The merging below compares neighbours, so the columns must be in order. Each column
        // occurs once, so the widths never decide the order.
        std::sort(columns.begin(), columns.end());
        head += "<cols>";
        for (std::size_t i = 0; i < columns.size();) {
            std::size_t j = i;
            // Extends the run while the next column is adjacent and has the same width; such a run
            // becomes one col element. Widths 10, 10, 20 on columns 0 to 2 give 1 to 2 and 3 to 3.
            while (j + 1 < columns.size() && columns[j + 1].first == columns[j].first + 1
                   && columns[j + 1].second == columns[i].second)
                ++j;
            head += "<col min=\"" + QByteArray::number(columns[i].first + 1) + "\" max=\""
                + QByteArray::number(columns[j].first + 1) + "\" width=\"";
            char number[48];
            head.append(number, writeNumber(number, columns[i].second) - number);
            head += "\" customWidth=\"1\"/>";
            i = j + 1;
        }
        head += "</cols>";
    }
    head += "<sheetData>";

    const std::uint32_t headCrc = DeflateStream::crcOf(head.constData(), std::size_t(head.size()));
    // The part's checksum must cover the head followed by the rows. The rows were summed on their
    // own, so the two values are joined, which takes the length of the second piece.
    crc = DeflateStream::combineCrc(headCrc, m_stream->crc(), m_stream->plainSize());
    plainSize = std::uint64_t(head.size()) + m_stream->plainSize();
    // The head must be pushed first: the pieces are read one after the other as a single deflate
    // stream.
    deflated.push_back(DeflateStream::storedBlocks(head.constData(), std::size_t(head.size())));
    deflated.push_back(m_stream->takeCompressed());
    // The buffer goes before the stream it was built on.
    m_xml.reset();
    m_stream.reset();
}

} // namespace orvella::xlsx
