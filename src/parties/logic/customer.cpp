/*
 * Turns the party form's values into the ordered name and value pairs of a create or update
 * request. Plain fields and both addresses pass through one helper that drops empty values, so the
 * order of the calls is the order of the body. The id and the picked image are not written here; a
 * caller that needs them has to handle them itself.
 */
#include "parties/logic/customer.h"

#include <array>

namespace orvella::parties {

FormFields partyWriteFields(const Customer& customer, bool update)
{
    FormFields fields;
    // Appended before anything else so that it leads the body; a create has no such field.
    if (update)
        fields.append({QStringLiteral("_method"), QStringLiteral("put")});
    const auto add = [&fields](const QString& name, const QString& value) {
        if (!value.isEmpty())
            fields.append({name, value});
    };
    // An address goes as prefix[address], prefix[city], prefix[state], prefix[zip_code] and
    // prefix[country].
    const auto addAddress = [&add](const char* prefix, const std::array<QString, 5>& parts) {
        // These names pair by position with the five values passed in, so both address calls below
        // must keep the order line, city, state, zip code, country. With the prefix
        // "billing_address", index 3 gives "billing_address[zip_code]".
        static constexpr const char* kParts[] = {"address", "city", "state", "zip_code", "country"};
        for (std::size_t i = 0; i < parts.size(); ++i)
            add(QStringLiteral("%1[%2]").arg(QLatin1String(prefix), QLatin1String(kParts[i])), parts[i]);
    };
    add(QStringLiteral("name"), customer.name);
    add(QStringLiteral("phone"), customer.phone);
    add(QStringLiteral("type"), customer.type);
    add(QStringLiteral("email"), customer.email);
    add(QStringLiteral("address"), customer.address);
    add(QStringLiteral("opening_balance_type"), customer.openingBalanceType);
    add(QStringLiteral("opening_balance"), customer.openingBalance.toString());
    add(QStringLiteral("credit_limit"), customer.creditLimit.toString());
    addAddress("billing_address", {customer.billingAddressLine, customer.billingCity, customer.billingState,
                                   customer.billingZipCode, customer.billingCountry});
    addAddress("shipping_address", {customer.shippingAddressLine, customer.shippingCity, customer.shippingState,
                                    customer.shippingZipCode, customer.shippingCountry});
    return fields;
}

} // namespace orvella::parties
