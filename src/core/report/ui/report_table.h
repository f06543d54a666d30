#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QTableView>
#include <QVariant>

#include <functional>

namespace orvella {

// The rows of a report table. The screen keeps its list and the rows it shows; the model holds
// only their number and asks the screen for a cell when the view paints it, so a list of any
// length costs nothing until its rows come into view.
class ReportTableModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportTableModel)
public:
    // What the cell at (row, column) shows for role (Qt::DisplayRole, Qt::ForegroundRole,
    // Qt::TextAlignmentRole, Qt::DecorationRole, ...); an invalid value for nothing.
    using Cell = std::function<QVariant(int row, int column, int role)>;

    explicit ReportTableModel(QStringList headers, QObject* parent = nullptr);
    ~ReportTableModel() override;

    // count rows from cell, in place of the rows shown before.
    void setRows(int count, Cell cell);
    // The rows stay; the cells of column show something new (a picture arrived).
    void columnChanged(int column);
    void setHeaderAlignment(int section, Qt::Alignment alignment);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Enabled, never selectable nor editable.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList m_headers;
    QHash<int, Qt::Alignment> m_headerAlignment;
    int m_count = 0;
    Cell m_cell;
};

// A report table over its own ReportTableModel, painted row by row as rows come into view: no
// item or widget per row, and no row is measured. Every row has one height: the vertical
// header's default section size, or with RowHeight::FirstRow the height of the first row ever
// shown, measured once as its cells and the header's section would size it (its texts then do
// not wrap). No selection, no focus, no grid, no vertical header; a click on a cell tells its
// row. The screen gives the look (style sheet, column modes, alternating rows).
class ReportTable final : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportTable)
public:
    enum class RowHeight { Default, FirstRow };

    explicit ReportTable(QStringList headers, RowHeight rowHeight = RowHeight::Default, QWidget* parent = nullptr);
    ~ReportTable() override;

    ReportTableModel* rows() const { return m_rows; }
    // Shows count rows from cell; the list keeps its scroll position where it can.
    void setRows(int count, ReportTableModel::Cell cell);
    int rowCount() const;
    // What the cell shows for role, as painted.
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const;
    QString text(int row, int column) const;

signals:
    // A click on any cell of row.
    void rowClicked(int row);

private:
    // The height the cells and the header's section give row.
    int contentHeight(int row);

    ReportTableModel* m_rows;
    bool m_measure;
};

// A list table named objectName as the entry reports and the expiry report show their rows:
// striped, its columns sharing the width, at least 360 high, the cells and the grey header
// padded 10 at the sides.
ReportTable* stripedReportTable(QStringList headers, ReportTable::RowHeight rowHeight, const QString& objectName,
                                QWidget* parent);

} // namespace orvella
