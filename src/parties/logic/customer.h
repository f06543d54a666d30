#pragma once

#include "core/json/json_number.h"
#include "core/net/url_query.h"

#include <QString>

#include <optional>

namespace orvella::parties {

// What the party form hands to a create or an update. Texts hold the form's text: empty,
// never absent, for a value the form does not have.
struct Customer
{
    // The edited party's id in text form; empty when adding.
    QString id;
    QString name;
    QString phone;
    QString type;
    // A newly picked picture (a local file); absent when the picture is not changed.
    std::optional<QString> image;
    QString email;
    QString address;
    QString openingBalanceType;
    JsonNumber openingBalance;
    JsonNumber creditLimit;
    QString billingAddressLine;
    QString billingCity;
    QString billingState;
    QString billingZipCode;
    QString billingCountry;
    QString shippingAddressLine;
    QString shippingCity;
    QString shippingState;
    QString shippingZipCode;
    QString shippingCountry;
};

// The text fields of the multipart body, in the server's order: an update starts with
// "_method" = "put"; every empty text is left out (so an emptied field sends nothing); the two
// numbers go in their plain form (2500, 12.5, 2500.0) and are always sent.
FormFields partyWriteFields(const Customer& customer, bool update);

} // namespace orvella::parties
