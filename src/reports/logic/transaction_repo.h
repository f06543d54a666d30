#pragma once

#include "core/period/filter_model.h"
#include "core/runtime/core_fwd.h"
#include "reports/logic/transaction_model.h"

#include <QCoroTask>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace orvella::reports {

// The server's list of all money movements. Holds nothing; each call makes its own read
// client.
class TransactionRepo final
{
public:
    // GET "/transactions?" with, in order: "duration=<key>"; for "custom_date" only,
    // "from_date" and "to_date", each one that is given and not empty; "platform=<kind>"
    // unless it is absent, empty or "all_transaction"; "party_id=<id>" with a party id.
    // Every failure is raised once as ApiError("Failed to fetch transactions: " + its text),
    // so a refused status reads "Failed to fetch transactions: Exception: Failed to fetch
    // transactions: <status>".
    QCoro::Task<TransactionModel> fetchTransactionList(ClientSession& session, std::optional<QString> duration,
                                                       std::optional<QString> fromDate, std::optional<QString> toDate,
                                                       std::optional<QString> platform,
                                                       std::optional<qint64> partyId) const;
    // The query fetchTransactionList sends (what follows "?").
    static QString transactionQuery(const std::optional<QString>& duration, const std::optional<QString>& fromDate,
                                    const std::optional<QString>& toDate, const std::optional<QString>& platform,
                                    const std::optional<qint64>& partyId);

    static constexpr char kFailed[] = "Failed to fetch transactions: ";
};

const TransactionRepo& transactionRepo();

// The party id of a key: none for no party, "", "all_parties" or a text that is no whole
// number.
std::optional<qint64> transactionPartyId(const std::optional<QString>& party);

} // namespace orvella::reports
