/*
 * Shows the stock batches of one product in a read-only table, with expired batches in a warning
 * colour. StockInVariantList checks the price permission, then gives the batches, headers and
 * current time to StockBatchModel. The model works out each batch's expiry once, in its
 * constructor, and answers the view from that. Because the cost column can be left out, data and
 * headerData both translate the view's column into the full column order first.
 */
#include "products/stock/ui/stock_in_variant_list.h"

#include "core/session/permission_service.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "products/stock/logic/stock_rules.h"
#include "products/ui/widgets/product_style.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace orvella::products {

namespace {

// The full column order, cost included. The header texts handed to the model must follow it too.
enum Column { Batch, Quantity, Cost, Expiry };

} // namespace

StockBatchModel::StockBatchModel(
    QList<Stock> batches, bool showCost, const QDateTime& now, QStringList headers, QObject* parent)
    : QAbstractTableModel(parent)
    , m_batches(std::move(batches))
    , m_showCost(showCost)
    , m_headers(std::move(headers))
{
    // Reads m_batches, as the parameter has been moved from by now. The flags are fixed at this
    // moment, so a batch that expires while the table is open keeps its colour.
    m_expired.reserve(std::size_t(m_batches.size()));
    for (const Stock& batch : std::as_const(m_batches))
        m_expired.push_back(isBatchExpired(batch, now));
}

bool StockBatchModel::isExpired(int row) const
{
    // The sign is tested first, because a negative row cast to size_t would become a huge number.
    return row >= 0 && std::size_t(row) < m_expired.size() && m_expired[std::size_t(row)];
}

int StockBatchModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent must give 0; the same holds for the columns.
    return parent.isValid() ? 0 : int(m_batches.size());
}

int StockBatchModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : (m_showCost ? 4 : 3);
}

QVariant StockBatchModel::data(const QModelIndex& index, int role) const
{
    if (index.row() < 0 || index.row() >= m_batches.size())
        return {};
    const Stock& batch = m_batches.at(index.row());
    // Steps over the cost column when it is hidden: view columns 0 and 1 stay Batch and Quantity,
    // and view column 2 becomes 3, Expiry. With cost shown, the numbers match as they are.
    const int column = !m_showCost && index.column() >= Cost ? index.column() + 1 : index.column();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case Batch:
            return batch.batchNo.value_or(QStringLiteral("n/a"));
        case Quantity:
            return plainNumber(batch.productStock);
        case Cost:
            return plainNumber(batch.productPurchasePrice);
        case Expiry:
            if (!batch.expireDate)
                return QStringLiteral("n/a");
            return batchDateText(batch.expireDate).value_or(*batch.expireDate);
        default:
            return {};
        }
    case Qt::ForegroundRole:
        // Depends on the row alone, so every cell of an expired batch takes the danger colour.
        return isExpired(index.row()) ? ui::role::kDanger : ui::role::kInk;
    case Qt::TextAlignmentRole:
        // Cast to int so that the variant holds a plain integer for the view.
        return column == Batch ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant StockBatchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // The same shift as in data(), without which the expiry column would stand under the cost
    // heading.
    const int column = !m_showCost && section >= Cost ? section + 1 : section;
    if (role == Qt::DisplayRole)
        return m_headers.value(column);
    if (role == Qt::TextAlignmentRole)
        return column == Batch ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    return {};
}

StockInVariantList::StockInVariantList(
    state::ProviderContainer& container, const Product& product, QWidget* parent, const QDateTime& now)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("stockInVariantList"));
    const S& s = S::of(this);
    // Asked once, so the set of columns stays fixed for the life of this widget.
    const bool showCost = PermissionService(container).hasPermission(QStringLiteral("stocks.price"));
    // A product without a stock list gives an empty table under its headers.
    m_model = new StockBatchModel(product.stocks.value_or(QList<Stock> {}), showCost, now,
        { s.batch(), s.stock(), s.cost(), s.expiry() }, this);

    auto* column = ui::column(this, {50, 16, 50, 24}, 14);
    auto* title = ui::pageTitle(s.viewStock(), QStringLiteral("stockBatchTitle"), this);
    column->addWidget(title);

    auto* table = new QTableView(this);
    table->setObjectName(QStringLiteral("stockBatchTable"));
    table->setModel(m_model);
    table->setShowGrid(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(44);
    // The columns share the full width, which is why the horizontal scroll bar can stay off.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setFixedHeight(42);
    table->setStyleSheet(
        QStringLiteral("QTableView { background: white; border: 1px solid %1; border-radius: 12px;"
                       " font-size: 14px; }"
                       "QTableView::item { border-bottom: 1px solid %1; padding: 0 12px; }"
                       "QHeaderView::section { background: %2; color: %3; border: none;"
                       " border-bottom: 1px solid %1; padding: 0 12px; font-size: 13px;"
                       " font-weight: 700; }")
            .arg(ui::role::kBorder.name(), ui::role::kSurface.name(), ui::role::kInk.name()));
    column->addWidget(table, 1);
}

} // namespace orvella::products
