/*
 * Requests one ledger page over HTTP and turns the answer into a PartyLedgerResponse, checking the
 * status first so that an error body does not reach the JSON reader.
 */
#include "ledger/logic/party_ledger_repo.h"

#include "core/net/api_error.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"
#include "ledger/logic/ledger_log.h"
#include "ledger/logic/party_ledger_filter_param.h"

namespace orvella::ledger {

QCoro::Task<PartyLedgerResponse> PartyLedgerRepo::getPartyLedger(ClientSession& session, QString range, int page,
                                                                 QString partyId) const
{
    const QString url = partyLedgerUrl(partyId, page, range);
    // Both clients live in the coroutine's frame and so last through the wait. The session is only
    // referenced, and the caller has to keep it alive until the task ends.
    HttpClient http;
    CustomHttpClientGet client(http, session);
    auto awaited = client.get(url);
    const HttpResponse response = co_await awaited;
    qCDebug(lcLedger).noquote() << "Ledger page" << url << response.statusCode;
    if (response.statusCode != 200)
        throw ApiError(QString::fromLatin1(kFailed) + QString::number(response.statusCode), response.statusCode);
    // The page asked for goes along as the fallback for an answer without "current_page".
    co_return PartyLedgerResponse::fromBody(response.bodyBytes, page);
}

} // namespace orvella::ledger
