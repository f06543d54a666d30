#pragma once

#include "core/documents/pdf/text.h"
#include "core/documents/pdf/widget.h"

#include <QColor>

#include <optional>
#include <vector>

namespace orvella::pdf {

class GlyphBatch;

// How wide a column is: a share of the width the other columns leave (flex), the width of its
// widest cell (intrinsic), or a fixed width.
struct TableColumnWidth
{
    enum class Kind { Flex, Intrinsic, Fixed };
    Kind kind = Kind::Flex;
    double value = 1;

    static TableColumnWidth flex(double share) { return { Kind::Flex, share }; }
    static TableColumnWidth intrinsic() { return { Kind::Intrinsic, 0 }; }
    static TableColumnWidth fixed(double width) { return { Kind::Fixed, width }; }
};

// The grid lines of a table: its four outer sides and the lines between rows and columns.
struct TableBorder
{
    BorderSide top;
    BorderSide bottom;
    BorderSide left;
    BorderSide right;
    BorderSide horizontalInside;
    BorderSide verticalInside;

    static TableBorder all(QColor color = Qt::black, double width = 1)
    {
        const BorderSide s { color, width };
        return { s, s, s, s, s, s };
    }
};

// The style of a row of plain texts: one text style for the row, and how each column's text
// aligns within its cell's width.
struct TableTextStyle
{
    TextStyle style;
    std::vector<TextAlign> aligns; // by column; missing ones align left
};

struct TableRow
{
    WidgetList cells;
    std::optional<QColor> fill;
    // A header row: drawn again on top of every page the table continues on.
    bool repeat = false;
    // A row of plain texts, one a column, in place of cells: laid out and drawn as Text
    // elements of textStyle would be, without an element a cell. A text that wraps, holds a
    // line break, or comes out empty of a single line is given an element of its own.
    QStringList texts;
    std::shared_ptr<const TableTextStyle> textStyle;

    std::size_t columnCount() const { return textStyle ? std::size_t(texts.size()) : cells.size(); }
};

// A grid of cells. Rows marked repeat at its start form the header. In a page flow the table
// breaks between rows (never right after its header) and draws its header again on every page.
// A row taller than a page splits between the lines of its cells (BreakAt::Within), its cells
// then at its top: what stands beside a long cell goes to the row's first part.
class Table final : public Widget
{
public:
    struct Options
    {
        std::vector<TableColumnWidth> columnWidths; // by column; missing ones are flex 1
        TableBorder border;
        EdgeInsets cellPadding;
        std::vector<Alignment> cellAlignments;   // by column; default centre-left
        std::vector<Alignment> headerAlignments; // by column, for repeated rows; default: cellAlignments
        // As a block of the page body: move whole to the next page when it fits there.
        bool keepTogether = false;
    };

    Table(std::vector<TableRow> rows, Options options);

    // A table of texts: one header row (repeated on every page) and the data rows; odd and even
    // data rows take rowFills[i % size] when given.
    struct TextTableStyle
    {
        TextStyle headerStyle;
        TextStyle cellStyle;
        std::optional<QColor> headerFill;
        std::vector<QColor> rowFills;
    };
    static std::unique_ptr<Table> fromTextArray(const QStringList& headers, const std::vector<QStringList>& data,
                                                const TextTableStyle& style, Options options);

    int rowCount() const { return int(m_rows.size()); }
    int headerRowCount() const { return m_headerCount; }
    const std::vector<double>& columnWidthsLaidOut() const { return m_widths; }

    void paint(QPainter& painter, QPointF origin) const override;
    double maxIntrinsicWidth(LayoutContext& context) override;
    std::optional<PageBreak> lastBreak(double start, double limit, BreakAt at) const override;
    double repeatedHeight(double start) const override;
    void paintPart(QPainter& painter, QPointF origin, double start, double end) const override;
    bool flowsAcrossPages() const override { return !m_options.keepTogether; }

protected:
    QSizeF performLayout(LayoutContext& context, const Constraints& constraints) override;

private:
    // A text of a plain row drawn as one line (a text needing more has an element): shaped
    // when drawn by the font's Latin shaper when that takes it, else from its shaped line.
    struct TextCell
    {
        const LatinShaper* shaper = nullptr; // kept for the process, as every built shaper
        QRawFont rawFont;                     // what shaper's glyphs are in
        std::shared_ptr<const ShapedLine> line; // when shaper is null
        double width = 0;                     // natural
        double height = 0;
        QPointF lineOffset;
        QSizeF size;
        QColor color;
    };
    struct RowTexts
    {
        std::vector<TextCell> cells;      // by column
        std::vector<WidgetPtr> elements;  // by column; set for a text laid out as an element
    };
    const TextCell* textCell(std::size_t row, std::size_t column) const;
    Widget* cellWidget(std::size_t row, std::size_t column) const;
    void resolveTexts(LayoutContext& context, std::size_t row);
    double cellIntrinsic(LayoutContext& context, std::size_t row, std::size_t column);
    QSizeF layoutCell(LayoutContext& context, std::size_t row, std::size_t column, double inner);
    double columnIntrinsic(LayoutContext& context, std::size_t column);
    Alignment alignmentFor(std::size_t row, std::size_t column) const;
    // A row, or the part [from, to) of one split over pages, in the row's own coordinates.
    struct RowSlice {
        std::size_t row = 0;
        double from = 0;
        double to = 0;
    };
    void paintRows(QPainter& painter, QPointF origin, const std::vector<RowSlice>& rows) const;
    void paintRowPart(QPainter& painter, QPointF origin, const RowSlice& slice, GlyphBatch& glyphs) const;
    // Where a row split over pages may end, in its own coordinates (see lastBreak).
    std::optional<PageBreak> breakInRow(std::size_t row, double start, double limit) const;
    // The top of a split row's cells within it.
    double splitCellTop() const;

    std::vector<TableRow> m_rows;
    Options m_options;
    int m_headerCount = 0;
    std::size_t m_columns = 0;
    std::vector<double> m_widths;
    std::vector<double> m_heights;
    std::vector<double> m_tops; // of each row, and the table's bottom last
    std::vector<std::vector<QPointF>> m_cellOffsets;
    std::vector<std::unique_ptr<RowTexts>> m_rowTexts; // by row, for plain rows once resolved
};

} // namespace orvella::pdf
