#pragma once

#include "core/records/party.h"

#include <QList>
#include <QString>

#include <optional>

// Finding a sale's customer in the party list, as the point of sale and the sale screens do it.
namespace orvella::parties {

// The text with every character that is not a digit removed.
QString digitsOnly(const QString& text);

// Whether a party answers a customer search: the query is trimmed and lower-cased (empty: every
// party); a party answers when its name or its phone (lower-cased) holds the query, or, for a
// query with digits, its phone's digits hold the query's digits.
bool customerMatches(const Party& party, const QString& query);

// The parties that answer the query, in list order.
QList<Party> suggestCustomers(const QList<Party>& parties, const QString& query);

// The first party whose phone, digits only, equals the phone given, digits only; none for a
// phone without digits.
std::optional<Party> findPartyByPhone(const QList<Party>& parties, const QString& phone);

} // namespace orvella::parties
