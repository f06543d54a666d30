/*
 * Sends a business profile as a multipart form and turns the outcome into an AccountReply. The
 * fields are assembled first, a given logo is probed next, and only then does the request go out,
 * so an unreadable logo costs no network call. After a 200 the container's session data is dropped
 * before the reply returns, so a caller acting on success does not meet the old data.
 */
#include "account/logic/business_setup_repo.h"

#include "account/logic/session_start.h"
#include "account/logic/signed_post.h"
#include "core/net/body_quote.h"
#include "core/net/api_error.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

namespace orvella {

namespace {

Q_LOGGING_CATEGORY(lcBusinessSetup, "orvella.account.business")

void addFieldIfNotNull(FormFields& fields, const char* name, const std::optional<QString>& value)
{
    // The plain QString members of the request convert to an optional on the way in, so one test
    // serves both kinds. Nothing is trimmed: "" leaves the field out, while a single space is
    // sent.
    if (value && !value->isEmpty())
        fields.append({QString::fromLatin1(name), *value});
}

// Why the logo cannot be sent, or nothing when it can be read.
std::optional<QString> unreadable(const QString& path)
{
    QFileInfo info(path);
    if (!info.exists())
        return QString::fromUtf8("the file %1 does not exist").arg(info.fileName());
    // A directory passes the exists() test above, so it needs its own refusal.
    if (!info.isFile())
        return QString::fromUtf8("%1 is not a file").arg(info.fileName());
    // Opening the file tests the read permission as well. The handle closes on return, since only
    // the path is handed to the upload.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return std::nullopt;
}

} // namespace

BusinessSetupRepo::BusinessSetupRepo(Session& session, state::ProviderContainer& container)
    : m_session(session)
    , m_container(container)
{
}

// m_container is used after the co_await, so this object must live until the task has finished.
QCoro::Task<AccountReply> BusinessSetupRepo::businessSetup(BusinessSetupRequest request)
{
    FormFields fields;
    fields.append({QString::fromUtf8("companyName"), request.companyName});
    fields.append({QString::fromUtf8("business_category_id"), request.businessCategoryId});
    addFieldIfNotNull(fields, "address", request.address);
    addFieldIfNotNull(fields, "phoneNumber", request.phoneNumber);
    addFieldIfNotNull(fields, "shopOpeningBalance", request.shopOpeningBalance);
    addFieldIfNotNull(fields, "vat_name", request.vatName);
    addFieldIfNotNull(fields, "vat_no", request.vatNo);

    QList<MultipartFile> files;
    if (request.logoPath) {
        if (const std::optional<QString> why = unreadable(*request.logoPath))
            co_return AccountReply{false, QString::fromUtf8("Failed to upload image: ") + *why};
        files.append(MultipartFile{QString::fromUtf8("pictureUrl"), *request.logoPath});
    }

    try {
        const HttpResponse response = co_await signed_post::multipart(m_session, QString::fromUtf8("/business"),
                                                                      std::move(fields), std::move(files));
        qCInfo(lcBusinessSetup) << "response:" << response.statusCode;
        if (response.statusCode == 200) {
            // The account now has a business: nothing read before it may stay.
            dropSessionProviders(m_container);
            co_return AccountReply{true, QString::fromUtf8(kSuccess)};
        }
        co_return AccountReply{false, QString::fromUtf8("Profile setup failed: ") + quoteBody(response.text(1024))};
    } catch (const std::exception& e) {
        co_return AccountReply{false, QString::fromUtf8("Request failed: ") + failureMessage(e)};
    }
}

} // namespace orvella
