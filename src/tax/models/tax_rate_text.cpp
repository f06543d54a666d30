/*
 * Formats rates and their total for display, and checks and reads the typed rate. validate() and
 * parse() both go through read(), which tries an integer first and a real second, so they agree on
 * what is a number.
 */
#include "tax/models/tax_rate_text.h"

#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace orvella::tax {

QString rateText(const std::optional<JsonNumber>& rate)
{
    return rate ? rate->toString() : QStringLiteral("0");
}

QString memberChipText(const std::optional<QString>& name, const std::optional<JsonNumber>& rate)
{
    return name.value_or(QString()) + QStringLiteral(" (") + rateText(rate) + QStringLiteral("%)");
}

double totalRate(const QList<VatModel>& members)
{
    double sum = 0.0;
    // A member without a rate adds nothing: 5, none and 2.5 give 7.5.
    for (const VatModel& member : members)
        sum += member.rate ? member.rate->toDouble() : 0.0;
    return sum;
}

QString totalRateText(double total)
{
    return QStringLiteral("Total: ") + realQString(total) + u'%';
}

namespace rate_input {

namespace {

const QRegularExpression& integerPattern()
{
    // Also takes "05" and "+5", but neither "5.0" nor "1e2", which become reals.
    static const QRegularExpression pattern(QStringLiteral(R"(^[+-]?[0-9]+$)"));
    return pattern;
}

const QRegularExpression& decimalPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?$)"));
    return pattern;
}

std::optional<JsonNumber> read(const QString& raw)
{
    const QString text = raw.trimmed();
    if (integerPattern().match(text).hasMatch()) {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        // 9223372036854775807 still fits; 9223372036854775808 does not and goes on to the decimal
        // pattern, which also takes plain digits.
        if (ok)
            return JsonNumber::integer(value);
        // Too many digits for an integer: read on as a real.
    }
    if (!decimalPattern().match(text).hasMatch())
        return std::nullopt;
    const std::string digits = text.toStdString();
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    // The whole text must be used up. "1e999" matches the pattern but overflows to infinity, which
    // is refused here.
    if (end != digits.c_str() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return JsonNumber::real(value);
}

} // namespace

QString validate(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QString::fromLatin1(kRequired);
    if (!read(text))
        return QString::fromLatin1(kInvalid);
    return {};
}

std::optional<JsonNumber> parse(const QString& text)
{
    return read(text);
}

} // namespace rate_input

} // namespace orvella::tax
