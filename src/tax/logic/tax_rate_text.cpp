/*
 * Turns rates into the texts the tax screens show and reads the typed rate back into a number. The
 * display half sums and formats; the input half sends validate() and parse() through the same
 * read(), so a text that gets no message also yields a number.
 */
#include "tax/logic/tax_rate_text.h"

#include <QRegularExpression>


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

const QRegularExpression& decimalPattern()
{
    // Takes "7.", ".5" and "1e2", but not "7,5", "." or "nan"; built once and reused.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)([eE][+-]?[0-9]+)?$)"));
    return pattern;
}

// Read with the core's number reader, which follows no locale: the process takes the
// system's number conventions, and a German system would refuse "7.5" otherwise.
std::optional<JsonNumber> read(const QString& raw)
{
    const QString text = raw.trimmed();
    // Checks the form only: "1e999" matches, so its range is left to JsonNumber::parse().
    if (!decimalPattern().match(text).hasMatch())
        return std::nullopt;
    return JsonNumber::parse(text);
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
