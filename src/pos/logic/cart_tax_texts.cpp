/*
 * Computes a cart line's amount and VAT and formats them for the badge, the breakdown under it and
 * the chips of the tax sheet. The functions keep no state: the amount from lineTotal can be passed
 * to lineVat or taxBadgeText, and the resulting VAT to taxBreakdownText, which splits it among the
 * tax's members or into two halves. Absent numbers are mostly read as 0 through valueOf, so a
 * missing rate yields no tax.
 */
#include "pos/logic/cart_tax_texts.h"

#include "core/documents/format/number_format.h"

#include <algorithm>
#include <cmath>

namespace orvella::pos {

namespace {

double valueOf(const std::optional<JsonNumber>& n)
{
    return n ? n->toDouble() : 0.0;
}

// The 1e15 bound keeps the later cast to qint64 in range, and infinities and NaN are turned away.
bool isWhole(double value)
{
    return std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 1e15;
}

} // namespace

double lineTotal(const sales::SaleCartModel& line)
{
    const double price = valueOf(line.unitPrice);
    // The upper bound is raised to at least 0 because std::clamp needs its low bound not to exceed
    // its high one; a negative price thus gets no discount.
    const double discount = std::clamp(valueOf(line.lineDiscount), 0.0, std::max(price, 0.0));
    return (price - discount) * line.quantity.toDouble();
}

bool isInclusive(const std::optional<QString>& vatType)
{
    return vatType && vatType->toLower() == QLatin1StringView("inclusive");
}

double lineVat(double lineAmount, const std::optional<tax::VatModel>& vat, const std::optional<QString>& vatType)
{
    const double rate = vat ? valueOf(vat->rate) : 0.0;
    // At 5%, an inclusive 105 contains 105 × 5 ÷ 105 = 5, while an exclusive 105 has 5.25 added on
    // top.
    return isInclusive(vatType) ? lineAmount * rate / (100 + rate) : lineAmount * rate / 100;
}

bool hasRatedTax(const std::optional<tax::VatModel>& vat)
{
    return vat && vat->rate && vat->rate->toDouble() > 0;
}

QString rateText(double rate)
{
    if (isWhole(rate))
        return QString::number(qint64(rate));
    return realQString(rate);
}

QString halfRateText(double rate)
{
    if (isWhole(rate))
        return QString::number(qint64(rate));
    QString text = toFixed2(rate);
    // The decimal point stops this loop, so zeros of the whole part survive: 9.999 is written
    // "10.00", cut to "10." and then to "10".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString taxBadgeText(const tax::VatModel& vat, double lineAmount, const std::optional<QString>& vatType,
                     const QString& currency)
{
    QString name = vat.name.value_or(QString()).trimmed();
    const double rate = valueOf(vat.rate);
    const bool inclusive = isInclusive(vatType);
    if (name.isEmpty())
        name = QStringLiteral("GST");
    const QString label = !name.contains(u'%') && rate > 0 ? name + u' ' + rateText(rate) + u'%' : name;
    const double tax = lineVat(lineAmount, vat, vatType);
    return label + QStringLiteral(" (") + (inclusive ? QStringLiteral("Incl.") : QStringLiteral("Excl."))
        + QStringLiteral(") \u2022 ") + (inclusive ? QString() : QStringLiteral("+")) + currency + toFixed2(tax);
}

QString memberTaxText(const tax::SubVat& member, double groupRate, double lineVatAmount, int memberCount,
                      const QString& currency)
{
    // Keeps the divisions below from dividing by zero.
    const int members = std::max(memberCount, 1);
    const double rate = member.rate ? member.rate->toDouble() : groupRate / members;
    // In an 18% group with 90 of VAT, a 9% member gets 90 × 9 ÷ 18 = 45. A group rate of 0 would
    // divide by zero, so the VAT is then split equally.
    const double share = groupRate > 0 ? lineVatAmount * (rate / groupRate) : lineVatAmount / members;
    QString name = member.name.value_or(QString());
    if (name.isEmpty())
        name = QStringLiteral("GST");
    return name + u' ' + rateText(rate) + QStringLiteral("%: ") + currency + toFixed2(share);
}

QString taxBreakdownText(const tax::VatModel& vat, double lineVatAmount, const QString& currency)
{
    const double rate = valueOf(vat.rate);
    if (vat.subVat && !vat.subVat->isEmpty()) {
        QStringList parts;
        for (const tax::SubVat& member : *vat.subVat)
            parts.append(memberTaxText(member, rate, lineVatAmount, int(vat.subVat->size()), currency));
        return parts.join(QStringLiteral("  |  "));
    }
    // The rate and the amount are both halved: 18% with 180 of VAT gives 9% and 90.00 on each
    // side.
    const QString half = halfRateText(rate / 2);
    const QString amount = currency + toFixed2(lineVatAmount / 2);
    return QStringLiteral("CGST ") + half + QStringLiteral("%: ") + amount + QStringLiteral("  |  SGST ") + half
        + QStringLiteral("%: ") + amount;
}

bool isIgst(const std::optional<QString>& name)
{
    return name && name->toUpper().contains(QLatin1StringView("IGST"));
}

QString taxChipText(const tax::VatModel& vat)
{
    if (vat.name && vat.name->contains(u'%'))
        return *vat.name;
    const QString rate = vat.rate ? vat.rate->toString() : QStringLiteral("0");
    return vat.name.value_or(QStringLiteral("Tax")) + u' ' + rate + u'%';
}

bool sameTaxChoice(const tax::VatModel& chip, const std::optional<tax::VatModel>& selection)
{
    if (!selection)
        return false;
    // Differing ids do not settle the matter; the name and rate comparison below can still make
    // the two equal.
    if (chip.id && selection->id && chip.id->toDouble() == selection->id->toDouble())
        return true;
    // Two missing rates count as equal, a missing and a present one do not.
    const bool sameRate = chip.rate && selection->rate ? chip.rate->toDouble() == selection->rate->toDouble()
                                                       : !chip.rate && !selection->rate;
    return chip.name == selection->name && sameRate;
}

} // namespace orvella::pos
