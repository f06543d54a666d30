/*
 * Turns a stored party into editable form values and the edited values back into the record a save
 * sends. formValuesOf replaces absent texts with an empty string or a default, and buildCustomer
 * goes the other way, trimming the main texts and reading the amounts through amountFromText. The
 * functions share no state. buildCustomer checks nothing itself and accepts a blank name or a
 * short phone, so isBlankName and checkPhone have to be asked before it.
 */
#include "parties/logic/party_form_values.h"

#include "parties/logic/party_type.h"

#include <cmath>

namespace orvella::parties {

namespace {

QString amountText(const std::optional<JsonNumber>& amount)
{
    return amount ? amount->toString() : QStringLiteral("0");
}

AddressInput addressOf(const std::optional<PartyAddress>& address, const QList<Country>& countries)
{
    AddressInput out;
    if (!address)
        return out;
    out.street = address->address.value_or(QString());
    out.city = address->city.value_or(QString());
    out.state = address->state.value_or(QString());
    out.zipCode = address->zipCode.value_or(QString());
    out.country = findCountry(countries, address->country.value_or(QString()));
    return out;
}

} // namespace

PartyFormValues formValuesOf(const Party& party, const QList<Country>& countries)
{
    // values.image stays unset even when the party has a stored picture, so a save without a newly
    // picked one sends no image file.
    PartyFormValues values;
    values.name = party.name.value_or(QString());
    values.phone = party.phone.value_or(QString());
    values.email = party.email.value_or(QString());
    values.address = party.address.value_or(QString());
    values.openingBalance = amountText(party.openingBalance);
    values.creditLimit = amountText(party.creditLimit);
    values.balanceType = party.openingBalanceType.value_or(QString::fromLatin1(kBalanceDue));
    values.type = party.type.value_or(QString::fromLatin1(kRetailer));
    values.billing = addressOf(party.billingAddress, countries);
    values.shipping = addressOf(party.shippingAddress, countries);
    return values;
}

JsonNumber amountFromText(const QString& text)
{
    const std::optional<JsonNumber> number = JsonNumber::parse(text);
    // A text can parse as a real and still have no finite double value; it then counts as 0, like
    // text that does not parse.
    if (!number || (number->isReal() && !std::isfinite(number->toDouble())))
        return JsonNumber::integer(0);
    return *number;
}

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        const int value = c.digitValue();
        // digitValue alone also accepts characters such as a superscript two; the category test
        // drops those and keeps the decimal digits of other scripts.
        if (value >= 0 && value <= 9 && c.category() == QChar::Number_DecimalDigit)
            digits += QChar(u'0' + value);
    }
    return digits;
}

QString phoneDigits(const QString& text)
{
    // The digits are picked out before the cut, so separators use up none of the ten places:
    // "98-7654-3210-55" gives "9876543210".
    return digitsOf(text).left(kPhoneLength);
}

PhoneCheck checkPhone(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return PhoneCheck::Blank;
    // Only the length after trimming counts, not which characters make it up.
    return trimmed.size() == kPhoneLength ? PhoneCheck::Ok : PhoneCheck::WrongLength;
}

bool isBlankName(const QString& text)
{
    return text.trimmed().isEmpty();
}

Customer buildCustomer(const PartyFormValues& values, const QString& id)
{
    Customer customer;
    customer.id = id;
    customer.name = values.name.trimmed();
    customer.phone = values.phone.trimmed();
    customer.type = values.type;
    customer.image = values.image;
    customer.email = values.email.trimmed();
    customer.address = values.address.trimmed();
    customer.openingBalanceType = values.balanceType;
    // An empty amount becomes the integer 0 and is therefore still sent, as "0".
    customer.openingBalance = amountFromText(values.openingBalance);
    customer.creditLimit = amountFromText(values.creditLimit);
    customer.billingAddressLine = values.billing.street;
    customer.billingCity = values.billing.city;
    customer.billingState = values.billing.state;
    customer.billingZipCode = values.billing.zipCode;
    customer.billingCountry = values.billing.country ? values.billing.country->name : QString();
    customer.shippingAddressLine = values.shipping.street;
    customer.shippingCity = values.shipping.city;
    customer.shippingState = values.shipping.state;
    customer.shippingZipCode = values.shipping.zipCode;
    customer.shippingCountry = values.shipping.country ? values.shipping.country->name : QString();
    return customer;
}

} // namespace orvella::parties
