#pragma once

#include "core/session/business_information_model.h"

#include <QCoroTask>
#include <QString>

namespace orvella {

class SessionContext;

// Reads the business record through the read client.
class BusinessRepository final
{
public:
    explicit BusinessRepository(SessionContext& context);

    // GET "/business". 200: the decoded record (a member of the wrong kind throws ApiError
    // with the decode message). 401: an empty record (the read client has started the return
    // to sign-in). Any other status: ApiError "Failed to fetch business data: <status> - <body>", the body
    // quoted by its start (quoteBody).
    QCoro::Task<BusinessInformationModel> fetchBusinessData();

private:
    SessionContext& m_context;
};

// The next purchase invoice number.
class FutureInvoice final
{
public:
    explicit FutureInvoice(SessionContext& context);

    // GET "/new-invoice?platform=purchases": the body text as received on 200; the empty
    // text for any other status or failure. Never throws.
    QCoro::Task<QString> getFutureInvoice();

private:
    SessionContext& m_context;
};

} // namespace orvella
