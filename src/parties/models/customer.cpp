/*
 * Flattens a customer into the ordered form fields of a create or update, without its id and
 * picture, which travel separately.
 */
#include "parties/models/customer.h"

namespace orvella::parties {

FormFields partyWriteFields(const Customer& customer, bool update)
{
    FormFields fields;
    if (update)
        fields.append({QStringLiteral("_method"), QStringLiteral("put")});
    const auto add = [&fields](const char* name, const QString& value) {
        // Empty values are left out altogether, so an e-mail cleared in an update sends no "email"
        // field instead of an empty one.
        if (!value.isEmpty())
            fields.append({QString::fromLatin1(name), value});
    };
    add("name", customer.name);
    add("phone", customer.phone);
    add("type", customer.type);
    add("email", customer.email);
    add("address", customer.address);
    add("opening_balance_type", customer.openingBalanceType);
    // A zero amount passes the empty test, because its text is "0", and so is sent.
    add("opening_balance", customer.openingBalance.toString());
    add("credit_limit", customer.creditLimit.toString());
    // The bracketed names group the address parts under one key, with the same inner names that
    // PartyAddress::fromJson reads.
    add("billing_address[address]", customer.billingAddressLine);
    add("billing_address[city]", customer.billingCity);
    add("billing_address[state]", customer.billingState);
    add("billing_address[zip_code]", customer.billingZipCode);
    add("billing_address[country]", customer.billingCountry);
    add("shipping_address[address]", customer.shippingAddressLine);
    add("shipping_address[city]", customer.shippingCity);
    add("shipping_address[state]", customer.shippingState);
    add("shipping_address[zip_code]", customer.shippingZipCode);
    add("shipping_address[country]", customer.shippingCountry);
    return fields;
}

} // namespace orvella::parties
