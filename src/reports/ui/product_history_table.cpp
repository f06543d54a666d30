/*
 * Draws the table shared by the product history screens: a header of labels, a one-column grid of
 * painted lines and a totals bar of labels. Rows are not widgets; the grid asks the nested
 * painter, which reads the table's current rows. Header and totals get their widths from layout
 * stretches and the painted cells from cellRects, so both must use the same flex list and inset.
 * The two functions at the end build the frame settings and the page around the table.
 */
#include "reports/ui/product_history_table.h"

#include "core/report/ui/held_report_screen.h"
#include "core/report/ui/card_paint.h"
#include "core/ui/layout_kit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace orvella::reports {

namespace cp = card_paint;

namespace {

// Used as the side margin of the header, the totals bar and the painted lines alike. Changing it
// for one of them alone would shift its columns against the others.
constexpr int kInset = 14;
constexpr int kRowHeight = 56;

QLabel* cellLabel(const QString& text, const QString& style, Qt::Alignment align, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    label->setAlignment(align | Qt::AlignVCenter);
    // Without an explicit minimum, a label's text width would be its lower limit, and a long text
    // could push the columns out of their flex ratio.
    label->setMinimumWidth(1);
    return label;
}

Qt::Alignment alignOf(int column)
{
    return column == 0 ? Qt::AlignLeft : Qt::AlignHCenter;
}

} // namespace

// Keeps a reference to the table and no rows of its own, so a new row vector is picked up by the
// next count or paint. It must not be used after the table is gone.
class ProductHistoryTable::Painter final : public ReportCardPainter {
public:
    explicit Painter(const ProductHistoryTable& table)
        : m_table(table)
    {
    }
    int count() const override { return int(m_table.m_rows.size()); }
    bool clickable(int index) const override { return m_table.m_rows.at(std::size_t(index)).opens; }

    void paint(QPainter& painter, const QRect& rect, int index, bool cardHovered, int) const override
    {
        const ProductHistoryRow& row = m_table.m_rows.at(std::size_t(index));
        painter.save();
        // Only lines that open change colour under the mouse, matching clickable.
        painter.fillRect(rect, cardHovered && row.opens ? cp::kSurface : QColor(Qt::white));
        painter.setPen(QPen(cp::kBorder, 1));
        painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        painter.restore();
        const QList<QRect> cells = m_table.cellRects(rect);
        const QRect first = cells.at(0);
        // A title without a subtitle gets the whole cell; otherwise the two are stacked, the title
        // from 8 to 28 pixels below the top and the subtitle from 28 to 46, inside the 56 pixel
        // line.
        if (row.subtitle.isEmpty()) {
            cp::text(painter, first, row.title, cp::font(14, QFont::DemiBold), cp::kInk);
        } else {
            cp::text(painter, QRect(first.left(), first.top() + 8, first.width(), 20), row.title,
                cp::font(14, QFont::DemiBold), cp::kInk);
            cp::text(painter, QRect(first.left(), first.top() + 28, first.width(), 18), row.subtitle,
                cp::font(12), cp::kMuted);
        }
        // Cell i belongs to column i + 1, as column 0 holds the title. Missing cells leave their
        // columns blank and surplus ones are not drawn.
        for (qsizetype i = 0; i < row.cells.size() && i + 1 < cells.size(); ++i)
            cp::text(painter, cells.at(i + 1), row.cells.at(i), cp::font(14), cp::kInk, Qt::AlignCenter);
    }

private:
    const ProductHistoryTable& m_table;
};

ProductHistoryTable::ProductHistoryTable(const QStringList& headers, QList<int> flex, QWidget* parent)
    : QWidget(parent)
    , m_flex(std::move(flex))
    , m_painter(std::make_unique<Painter>(*this))
{
    auto* column = ui::column(this, {0, 0, 0, 0}, 0);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("productHistoryHeader"));
    header->setStyleSheet(
        QStringLiteral("#productHistoryHeader { background: #F1F5F9; border-radius: 8px; }"));
    auto* headerRow = ui::row(header, {kInset, 10, kInset, 10}, 0);
    // A header beyond the flex list gets stretch 1, but cellRects makes no cell for it. Pass one
    // flex entry per header.
    for (qsizetype i = 0; i < headers.size(); ++i)
        headerRow->addWidget(
            cellLabel(headers.at(i), QStringLiteral("color: #475569; font-size: 13px; font-weight: 600;"),
                alignOf(int(i)), header),
            m_flex.value(i, 1));
    column->addWidget(header);

    ReportCardLayout layout;
    // One column without gaps turns the card grid into a plain list; the separating line is drawn
    // by the painter.
    layout.columns = [](int) { return 1; };
    layout.gap = 0;
    layout.cardHeight = kRowHeight;
    m_grid = new ReportCardGrid(*m_painter, layout, this);
    connect(m_grid, &ReportCardGrid::cardClicked, this, &ProductHistoryTable::rowClicked);
    column->addWidget(m_grid);
    column->addSpacing(12);

    auto* totals = new QFrame(this);
    totals->setObjectName(QStringLiteral("productHistoryTotals"));
    totals->setStyleSheet(
        QStringLiteral("#productHistoryTotals { background: #243642; border-radius: 10px; }"));
    auto* totalsRow = ui::row(totals, {kInset, 12, kInset, 12}, 0);
    for (qsizetype i = 0; i < headers.size(); ++i) {
        auto* cell = cellLabel(QString(), QStringLiteral("color: white; font-size: 14px; font-weight: 700;"),
            alignOf(int(i)), totals);
        cell->setObjectName(QStringLiteral("productHistoryTotal%1").arg(i));
        totalsRow->addWidget(cell, m_flex.value(i, 1));
        m_totals.append(cell);
    }
    column->addWidget(totals);
}

// Defined here because the unique_ptr needs the complete Painter type to delete it, and the header
// only declares it.
ProductHistoryTable::~ProductHistoryTable() = default;

QList<QRect> ProductHistoryTable::cellRects(const QRect& rect) const
{
    const QRect inner = rect.adjusted(kInset, 0, -kInset, -1);
    int parts = 0;
    for (int f : m_flex)
        parts += f;
    QList<QRect> cells;
    int left = inner.left();
    int used = 0;
    // Each right edge comes from the running sum of parts, not from adding rounded widths, so
    // rounding never accumulates and the last cell ends at the inner edge. An inner width of 403
    // with flex 4, 2, 2, 2 gives edges at 161, 241, 322 and 403, so widths of 161, 80, 81 and 81.
    for (int f : m_flex) {
        used += f;
        const int right = inner.left() + (parts > 0 ? inner.width() * used / parts : inner.width());
        cells.append(QRect(left, inner.top(), right - left, inner.height()));
        left = right;
    }
    return cells;
}

void ProductHistoryTable::setRows(std::vector<ProductHistoryRow> rows)
{
    // The rows must be in place before reload, since the painter counts and reads them from
    // m_rows.
    m_rows = std::move(rows);
    m_grid->setVisible(!m_rows.empty());
    m_grid->reload();
}

void ProductHistoryTable::setTotals(const QStringList& cells)
{
    // Runs over the labels, not the given cells: a short list clears the remaining labels, so no
    // old total stays behind.
    for (qsizetype i = 0; i < m_totals.size(); ++i)
        m_totals.at(i)->setText(cells.value(i));
}

ReportScreenSpec productHistorySpec(const QString& objectName, const QString& title, const QString& emptyText)
{
    ReportScreenSpec spec = reportSpec(objectName, title, PeriodFilterPolicy::productHistory(),
                                       ReportScreenSpec::exportButton(QStringLiteral("productHistoryPdf"), QStringLiteral("PDF Report"), emptyText));
    spec.search = ReportScreenSpec::Search::None;
    return spec;
}

QWidget* productHistoryPage(const QStringList& headers, ProductHistoryTable*& table)
{
    // The page is created without a parent, for the caller to place. The table is its child, so
    // the pointer handed back through the reference is valid only as long as the page lives.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("productHistoryPage"));
    auto* column = ui::column(page, {0, 0, 0, 0});
    table = new ProductHistoryTable(headers, {4, 2, 2, 2}, page);
    column->addWidget(table);
    column->addStretch(1);
    return page;
}

} // namespace orvella::reports
