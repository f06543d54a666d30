#pragma once

#include "core/records/party.h"

#include <QList>
#include <QString>

#include <optional>

// Finding the sale's customer in the party list: the picker's suggestions and the phone match of
// the customer card.
namespace orvella::pos {

// Every character that is not a digit removed.
QString digitsOnly(const QString& text);

// The parties (list order) whose name or phone, in lower case, holds the trimmed, lower-cased
// query, or whose phone digits hold the query's digits; every party for an empty query.
QList<parties::Party> customerSuggestions(const QList<parties::Party>& parties, const QString& query);

// The first party whose phone digits are exactly digits (10 of them), if any.
std::optional<parties::Party> partyWithPhone(const QList<parties::Party>& parties, const QString& digits);

// A suggestion's second line: the phone or "No phone", " • ", the type or "Retailer".
QString suggestionSubtitle(const parties::Party& party);
// The letter of a party's avatar: its name's first letter in upper case, "C" without a name.
QString partyInitial(const parties::Party& party);

// The phone field's count: a check mark at exactly 10 characters, "<n>/10" in red for 1 to 9.
enum class PhoneCount { Empty, Short, Complete, Long };
PhoneCount phoneCount(const QString& phone);

} // namespace orvella::pos
