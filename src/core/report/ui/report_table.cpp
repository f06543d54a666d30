/*
 * Shows report rows through a model that stores a row count and a callback instead of the data.
 * ReportTable::setRows() hands both to the model, and the view then pulls each cell through
 * data(), which calls the callback. In FirstRow mode the first non-empty setRows() loads a single
 * row, measures it and makes its height the default before loading the full count. cell() and
 * text() read through the same model, so they return what the callback gives at that moment.
 */
#include "core/report/ui/report_table.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <utility>

namespace orvella {

ReportTableModel::ReportTableModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
{
}

ReportTableModel::~ReportTableModel() = default;

void ReportTableModel::setRows(int count, Cell cell)
{
    // Count and callback change together inside the reset, so a view never pairs the new count
    // with the old callback. A negative count becomes 0.
    beginResetModel();
    m_count = std::max(count, 0);
    m_cell = std::move(cell);
    endResetModel();
}

void ReportTableModel::columnChanged(int column)
{
    // Without rows the last index would be at row -1, which is invalid, so nothing is emitted.
    if (m_count > 0 && column >= 0 && column < int(m_headers.size()))
        emit dataChanged(index(0, column), index(m_count - 1, column));
}

void ReportTableModel::setHeaderAlignment(int section, Qt::Alignment alignment)
{
    m_headerAlignment.insert(section, alignment);
    emit headerDataChanged(Qt::Horizontal, section, section);
}

int ReportTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : m_count;
}

int ReportTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const
{
    // Calling an empty std::function throws, so a model without a callback answers with an invalid
    // value, as for an index beyond the current rows.
    if (!index.isValid() || index.row() >= m_count || index.column() >= int(m_headers.size()) || !m_cell)
        return {};
    return m_cell(index.row(), index.column(), role);
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_headers.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headers.at(section);
    if (role == Qt::TextAlignmentRole) {
        const auto found = m_headerAlignment.constFind(section);
        if (found != m_headerAlignment.constEnd())
            return QVariant::fromValue(*found);
    }
    // An invalid value leaves the choice to the header view, including the alignment of sections
    // that were given none.
    return {};
}

Qt::ItemFlags ReportTableModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

ReportTable::ReportTable(QStringList headers, RowHeight rowHeight, QWidget* parent)
    : QTableView(parent)
    , m_rows(new ReportTableModel(std::move(headers), this))
    , m_measure(rowHeight == RowHeight::FirstRow)
{
    setModel(m_rows);
    verticalHeader()->hide();
    // Fixed sections can't be dragged or fitted to content, so the default section size rules all
    // rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setShowGrid(false);
    // Measured rows all take the first row's height: a text never wraps into lines it has not.
    setWordWrap(!m_measure);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowClicked(index.row());
    });
}

ReportTable::~ReportTable() = default;

void ReportTable::setRows(int count, ReportTableModel::Cell cell)
{
    // An empty list leaves m_measure set, so measuring waits for the first call that brings a row.
    // Later calls keep that height, whatever their first row holds.
    if (m_measure && count > 0) {
        // The height of every row, taken once from the first (the model holds that row alone,
        // so that no other section is resized).
        m_rows->setRows(1, cell);
        verticalHeader()->setDefaultSectionSize(contentHeight(0));
        m_measure = false;
    }
    m_rows->setRows(count, std::move(cell)); // the view keeps its scroll position (clamped)
}

int ReportTable::contentHeight(int row)
{
    // Applies the style sheet first, since its font and padding enter the size hints and the table
    // may not have been shown yet.
    ensurePolished();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The header's hint is the floor and the tallest cell wins: a hint of 30 with cells of 24 and
    // 41 gives 41.
    int height = verticalHeader()->sectionSizeHint(row);
    for (int column = 0; column < m_rows->columnCount(); ++column) {
        const QModelIndex index = m_rows->index(row, column);
        height = std::max(height, itemDelegateForIndex(index)->sizeHint(option, index).height());
    }
    return height;
}

int ReportTable::rowCount() const
{
    return m_rows->rowCount();
}

QVariant ReportTable::cell(int row, int column, int role) const
{
    // Outside the table index() is invalid, so this yields an invalid value and text() an empty
    // string.
    return m_rows->data(m_rows->index(row, column), role);
}

QString ReportTable::text(int row, int column) const
{
    return cell(row, column, Qt::DisplayRole).toString();
}

ReportTable* stripedReportTable(QStringList headers, ReportTable::RowHeight rowHeight, const QString& objectName,
                                QWidget* parent)
{
    auto* table = new ReportTable(std::move(headers), rowHeight, parent);
    table->setObjectName(objectName);
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setMinimumHeight(360);
    table->setStyleSheet(QStringLiteral(
        "QTableView { border: 1px solid #E2E8F0; border-radius: 12px; background: white;"
        " alternate-background-color: #F8FAFC; color: #1E293B; font-size: 13px; }"
        "QTableView::item { padding: 0 10px; }"
        "QHeaderView::section { background: #F8FAFC; color: #475569; font-size: 13px; font-weight: 700;"
        " border: none; border-bottom: 1px solid #E2E8F0; padding: 0 10px; min-height: 44px; }"));
    return table;
}

} // namespace orvella
