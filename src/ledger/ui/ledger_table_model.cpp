/*
 * Turns ledger entries into table cells and keeps the table's rows in step with a list that grows
 * page by page. setRows compares the generation and the row count to choose between inserting the
 * new tail and a full reset. The spinner row is not part of m_rows: rowCount adds it, and data
 * recognises it because rowAt finds no entry there. Whether references act as links is one flag
 * for the whole table, which changes the text, colour, font and link role of that column together.
 */
#include "ledger/ui/ledger_table_model.h"

#include "core/documents/format/number_format.h"
#include "core/documents/format/server_date.h"
#include "core/ui/theme_roles.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace orvella::ledger {

namespace {

const QColor kGreen(0x10, 0xB9, 0x81);
const QColor kRed(0xEF, 0x44, 0x44);

// A missing amount counts as zero, so the cell shows a formatted zero and not a blank.
double amountOf(const std::optional<JsonNumber>& n)
{
    return n ? n->toDouble() : 0.0;
}

} // namespace

LedgerTableModel::LedgerTableModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
{
}

void LedgerTableModel::setRows(const QList<PartyLedgerModel>& rows, quint64 generation)
{
    const qsizetype held = m_rows.size();
    // With 20 rows held and 50 given in the same generation, rows 20 to 49 are inserted, and
    // selection and scroll position stay. An equal count is taken as no change, so altered entries
    // need a new generation to be seen. An empty table goes through the reset even when the
    // generation matches.
    if (generation == m_generation && rows.size() >= held && held > 0) {
        if (rows.size() == held)
            return;
        // Only the new rows are copied. The table keeps a list of its own: were it to share the
        // notifier's, the notifier's next append would copy every row held.
        beginInsertRows({}, int(held), int(rows.size() - 1));
        m_rows.append(rows.sliced(held));
        endInsertRows();
        return;
    }
    beginResetModel();
    m_rows = rows;
    m_rows.detach();
    m_generation = generation;
    endResetModel();
}

void LedgerTableModel::setLoadingMore(bool loading)
{
    if (loading == m_loadingMore)
        return;
    // The spinner row comes right after the last entry, so its index equals the number of entries.
    // The flag changes between the begin and end calls because rowCount depends on it.
    const int at = int(m_rows.size());
    if (loading) {
        beginInsertRows({}, at, at);
        m_loadingMore = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, at, at);
        m_loadingMore = false;
        endRemoveRows();
    }
}

void LedgerTableModel::setReferencesReady(bool ready)
{
    if (ready == m_referencesReady)
        return;
    m_referencesReady = ready;
    // Only the reference column depends on the flag, so only that column is repainted.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, Reference), index(int(m_rows.size() - 1), Reference));
}

// Sends no signal by itself; set it before setRows, so that the rows brought in there are painted
// with it.
void LedgerTableModel::setCurrency(const QString& currency)
{
    m_currency = currency;
}

const PartyLedgerModel* LedgerTableModel::rowAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

int LedgerTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size()) + (m_loadingMore ? 1 : 0);
}

int LedgerTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString LedgerTableModel::shownDate(const std::optional<QString>& date)
{
    // Text that does not parse as a date is shown as it came, so the entry still says something.
    if (!date)
        return QStringLiteral("-");
    if (const std::optional<QDateTime> parsed = parseServerDate(*date))
        return messageLocale().toString(parsed->date(), QStringLiteral("dd MMM yyyy"));
    return *date;
}

QVariant LedgerTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const PartyLedgerModel* row = rowAt(index.row());
    // A valid index without an entry is the spinner row; its first cell carries the mark and the
    // others stay blank.
    if (!row) {
        if (role == kSpinnerRole && index.column() == Date)
            return true;
        // The spinner row while a further page loads.
        if (role == Qt::DisplayRole)
            return index.column() == Date ? QStringLiteral("\u23F3") : QString();
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Date:
            return shownDate(row->date);
        case Reference:
            // The text stays blank until references can be opened; after that a missing number
            // shows as a dash.
            return m_referencesReady ? row->invoiceNo.value_or(QStringLiteral("-")) : QString();
        case Description:
            return row->platform.value_or(QStringLiteral("-"));
        case Credit:
            return m_currency + formatPointNumber(amountOf(row->creditAmount), true);
        case Debit:
            return m_currency + formatPointNumber(amountOf(row->debitAmount), true);
        case Balance:
            return m_currency + formatPointNumber(amountOf(row->balance), true);
        default:
            return {};
        }
    case Qt::ForegroundRole:
        if (index.column() == Credit)
            return QBrush(kGreen);
        if (index.column() == Debit)
            return QBrush(kRed);
        if (index.column() == Reference && m_referencesReady)
            return QBrush(ui::role::kInfo);
        return {};
    case Qt::FontRole:
        if (index.column() == Balance) {
            QFont font;
            font.setWeight(QFont::DemiBold);
            return font;
        }
        if (index.column() == Reference && m_referencesReady) {
            QFont font;
            font.setUnderline(true);
            return font;
        }
        return {};
    case kLinkRole:
        return index.column() == Reference && m_referencesReady;
    default:
        return {};
    }
}

// Only the horizontal header has titles; they come from the constructor and must follow the order
// of Column.
QVariant LedgerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_headers.at(section);
    if (role == Qt::FontRole) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}

} // namespace orvella::ledger
