#pragma once

#include "core/records/party.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::sales {

// The text with every character that is not a digit removed.
QString digitsOnly(const QString& text);

// The first party whose phone, digits only, equals the phone given, digits only; none for a
// phone without digits.
std::optional<parties::Party> findPartyByPhone(const QList<parties::Party>& parties, const QString& phone);

// Whether a party answers a search of the customer picker: the query is trimmed and lower-cased
// (empty: every party); a party answers when its name or its phone (lower-cased) holds the
// query, or, for a query with digits, its phone's digits hold the query's digits.
bool customerMatches(const parties::Party& party, const QString& query);

// The parties that answer the query, in list order.
QList<parties::Party> suggestCustomers(const QList<parties::Party>& parties, const QString& query);

// The initial of a party's avatar: the first character of its name in upper case, "C" without one.
QString customerInitial(const parties::Party& party);

} // namespace orvella::sales
