#pragma once

#include "account/logic/otp_settings_model.h"

#include <QCoroTask>

#include <optional>

namespace orvella {

// The one-time-code settings: GET "/otp-settings" through the plain client.
class OtpSettingsRepo final
{
public:
    // The settings under "data", or nothing when they could not be had (a status other than
    // 200, a body that is not JSON, a "data" that is not an object, a member of another kind,
    // no answer). The reason goes to the developer log. Never throws.
    QCoro::Task<std::optional<OtpSettingsModel>> fetchOtpSettings();
};

} // namespace orvella
