#pragma once

#include "core/json/json.h"

#include <QString>

#include <optional>

namespace orvella {

// The server's one-time-code settings: how long a code lives before another may be asked for.
struct OtpSettingsModel
{
    QString otpStatus;
    // A whole number written as text, in the unit below.
    QString otpExpirationTime;
    // Names the unit: "minute" or "hour" inside it (any case), else seconds.
    QString otpDurationType;

    // From the "data" object: each member is text, or absent or null (""). A member of
    // another kind throws JsonError (WrongKind).
    static OtpSettingsModel fromJson(const Json& data);

    // The wait in seconds, or nothing when the expiration time is not a whole number in
    // digits (a sign allowed).
    std::optional<qint64> waitSeconds() const;
};

} // namespace orvella
