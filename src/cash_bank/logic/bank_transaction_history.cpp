/*
 * Reads the transactions of one bank account and picks those that fall in a year window. The
 * provider runs fetchHistory for an account id, and the answer is read into a
 * TransactionHistoryListModel. The window filter is a separate step over rows already loaded and
 * makes no request.
 */
#include "cash_bank/logic/bank_transaction_history.h"

#include "cash_bank/logic/transaction_kinds.h"
#include "core/crud/record_fetch.h"
#include "core/crud/session_http.h"
#include "core/crud/session_read.h"
#include "core/json/record_io.h"
#include "core/json/strict.h"
#include "core/net/url_query.h"

namespace orvella::cash_bank {

namespace {
constexpr std::string_view kList = "TransactionHistoryListModel";
} // namespace

TransactionHistoryListModel TransactionHistoryListModel::fromJson(JsonView json)
{
    TransactionHistoryListModel list;
    list.data = records::answerRows<TransactionData>(json, kList);
    return list;
}

QCoro::Task<TransactionHistoryListModel> BankTransactionHistoryRepo::fetchHistory(
    ClientSession& session, qint64 id) const
{
    // Id 7 gives "/bank-transactions?bank_id=7".
    const QString path
        = withQuery(QStringLiteral("/bank-transactions"), { { QStringLiteral("bank_id"), QString::number(id) } });
    auto fetched = crud::http::fetchModel<TransactionHistoryListModel>(
        &session, path, QStringLiteral("Failed to fetch transaction history. Status: "));
    co_return co_await fetched;
}

const state::FutureProviderFamily<TransactionHistoryListModel, qint64> bankTransactionHistoryProvider {
    crud::sessionRead<&BankTransactionHistoryRepo::fetchHistory>, state::Lifetime::AutoDispose, state::Scope::Branch
};

QList<qsizetype> historyRowsInWindow(const QList<TransactionData>& rows, const YearWindow& window)
{
    // Holds positions, not copies of rows, so the result fits only the list it was made from and
    // is stale once that list changes.
    QList<qsizetype> kept;
    kept.reserve(rows.size());
    // Compared as milliseconds since the epoch, so the window and a row's date may be in different
    // time zones.
    const qint64 start = window.start.toMSecsSinceEpoch();
    const qint64 end = window.end.toMSecsSinceEpoch();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto moment = readMoment(rows.at(i).date);
        if (!moment)
            continue;
        const qint64 at = moment->toMSecsSinceEpoch();
        if (at >= start && at <= end)
            kept.append(i);
    }
    return kept;
}

} // namespace orvella::cash_bank
