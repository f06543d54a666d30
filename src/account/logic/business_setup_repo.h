#pragma once

#include "account/logic/account_reply.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvella {

class Session;
namespace state {
class ProviderContainer;
}

// What the first business profile sends. Texts are sent as typed, never trimmed.
struct BusinessSetupRequest
{
    QString companyName;
    QString businessCategoryId; // the category's id in decimal
    std::optional<QString> address;
    QString phoneNumber;
    QString shopOpeningBalance;
    QString vatName;
    QString vatNo;
    // The picked logo's local file, sent under its base name.
    std::optional<QString> logoPath;
};

// Creates the first business profile: multipart POST "/business" through the plain client
// with "Accept" and the session's "Authorization" (a 401 is a refusal like any other).
class BusinessSetupRepo final
{
public:
    static constexpr const char* kSuccess = "Profile setup successful!";

    // Both are the caller's and outlive the call.
    BusinessSetupRepo(Session& session, state::ProviderContainer& container);

    // Fields in this order: "companyName", "business_category_id" (always), "address",
    // "phoneNumber", "shopOpeningBalance", "vat_name", "vat_no" (each only when not empty),
    // then the file part "pictureUrl" when a logo is given.
    //   200: ok with "Profile setup successful!"; the session's providers are dropped, so the
    //        business record is read again.
    //   a logo that cannot be read: "Failed to upload image: " + why; nothing is sent.
    //   another status: "Profile setup failed: " + the body text.
    //   no answer: "Request failed: " + why.
    // Never throws.
    QCoro::Task<AccountReply> businessSetup(BusinessSetupRequest request);

private:
    Session& m_session;
    state::ProviderContainer& m_container;
};

} // namespace orvella
