#pragma once

#include "core/records/party.h"
#include "core/records/party_search.h"

#include <QList>
#include <QString>

#include <optional>

// The point of sale's part of finding the sale's customer (the search itself is
// core/records/party_search.h): the phone match of the customer card and the picker's lines.
namespace orvella::pos {

// The first party whose phone digits are exactly digits (10 digits, no other character), if any.
std::optional<parties::Party> partyWithPhone(const QList<parties::Party>& parties, const QString& digits);

// A suggestion's second line: the phone or "No phone", " • ", the type or "Retailer".
QString suggestionSubtitle(const parties::Party& party);
// The letter of a party's avatar: its name's first letter in upper case, "C" without a name.
QString partyInitial(const parties::Party& party);

// The phone field's count: a check mark at exactly 10 characters, "<n>/10" in red for 1 to 9.
enum class PhoneCount { Empty, Short, Complete, Long };
PhoneCount phoneCount(const QString& phone);

} // namespace orvella::pos
