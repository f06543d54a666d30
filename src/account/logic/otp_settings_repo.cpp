/*
 * Fetches the one-time-code settings and gives nothing when that fails. Each failed check throws,
 * so wrong status, wrong shape and network failure meet in one handler, which logs the reason; the
 * caller sees only a missing value.
 */
#include "account/logic/otp_settings_repo.h"

#include "account/logic/reply_reading.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/http_client.h"
#include "core/net/plain_http_client.h"

#include <QLoggingCategory>

namespace orvella {

namespace {
Q_LOGGING_CATEGORY(lcOtpSettings, "orvella.account.otp")
}

QCoro::Task<std::optional<OtpSettingsModel>> OtpSettingsRepo::fetchOtpSettings()
{
    try {
        HttpClient http;
        PlainHttpClient client(http);
        const HttpResponse response = co_await client.get(APIConfig::url() + QString::fromUtf8("/otp-settings"));
        // This ApiError does not leave the method; only its text reaches the log.
        if (response.statusCode != 200)
            throw ApiError(QString::fromUtf8("Failed to load OTP settings"), response.statusCode);
        const Json body = reply_reading::objectBody(response);
        const Json* data = lenient::member(body, "data");
        // The null test comes first because fromJson takes the object by reference.
        if (!data || !data->is_object())
            throw reply_reading::ShapeError("\"data\" is not an object");
        co_return OtpSettingsModel::fromJson(*data);
    } catch (const std::exception& e) {
        qCWarning(lcOtpSettings).noquote() << "Error fetching OTP settings:" << failureMessage(e);
    }
    co_return std::nullopt;
}

} // namespace orvella
