#pragma once

#include "core/runtime/core_fwd.h"
#include "ledger/logic/party_ledger_model.h"

#include <QCoroTask>
#include <QString>

namespace orvella::ledger {

// The server call of "/party-ledger/". Holds nothing.
class PartyLedgerRepo final
{
public:
    // GET one page of a party's ledger for a range string (see partyLedgerUrl). A status other
    // than 200 throws ApiError("Failed to fetch ledger <status>"); a body of another shape
    // throws JsonError; a transport failure its ApiError.
    QCoro::Task<PartyLedgerResponse> getPartyLedger(ClientSession& session, QString range, int page,
                                                    QString partyId) const;

    static constexpr char kFailed[] = "Failed to fetch ledger ";
};

} // namespace orvella::ledger
