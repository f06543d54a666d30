/*
 * Reads the settings' text members from JSON and works out the wait in seconds. fromJson checks
 * only the kinds, so a time such as "soon" is stored as it is and first shows up as nothing in
 * waitSeconds.
 */
#include "account/logic/otp_settings_model.h"

#include "core/json/json_error.h"
#include "core/json/lenient.h"

#include <QRegularExpression>

#include <limits>

namespace orvella {

namespace {

QString textMember(const Json& data, const char* key)
{
    const Json* value = lenient::member(data, key);
    if (!value)
        return {};
    // The text "5" is read, while the bare number 5 throws.
    if (!value->is_string())
        throw JsonError(JsonError::Reason::WrongKind,
                        std::string("\"") + key + "\" is " + kindName(*value) + " where a text was expected", key);
    return toQString(value->get_ref<const std::string&>());
}

} // namespace

OtpSettingsModel OtpSettingsModel::fromJson(const Json& data)
{
    if (!data.is_object())
        throw JsonError(JsonError::Reason::WrongKind,
                        std::string("The settings are ") + kindName(data) + " where an object was expected");
    OtpSettingsModel model;
    model.otpStatus = textMember(data, "otp_status");
    model.otpExpirationTime = textMember(data, "otp_expiration_time");
    model.otpDurationType = textMember(data, "otp_duration_type");
    return model;
}

std::optional<qint64> OtpSettingsModel::waitSeconds() const
{
    // Turns away "", "2.5" and " 5"; toLongLong alone would accept the surrounding space.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    if (!wholeNumber.match(otpExpirationTime).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 count = otpExpirationTime.toLongLong(&ok);
    // Digits that exceed a qint64 pass the pattern but fail here.
    if (!ok)
        return std::nullopt;
    const QString unit = otpDurationType.toLower();
    qint64 factor = 1;
    // "5" with "Minutes" gives 300 and "2" with "hours" gives 7200. A text naming both units
    // counts as minutes.
    if (unit.contains(QStringLiteral("minute")))
        factor = 60;
    else if (unit.contains(QStringLiteral("hour")))
        factor = 3600;
    // A count too large to multiply is no usable setting.
    if (count > std::numeric_limits<qint64>::max() / factor || count < std::numeric_limits<qint64>::min() / factor)
        return std::nullopt;
    // The sign is kept: "-2" with "hour" gives -7200.
    return count * factor;
}

} // namespace orvella
