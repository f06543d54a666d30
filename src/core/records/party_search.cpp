/*
 * Finds customers by scanning the party list in its order. A search compares the typed text first
 * and falls back to digits, while the phone lookup compares digits alone.
 */
#include "core/records/party_search.h"

namespace orvella::parties {

QString digitsOnly(const QString& text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        // Only ASCII 0 to 9 pass; digits of other scripts are dropped.
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

bool customerMatches(const Party& party, const QString& query)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return true;
    const QString phone = party.phone.value_or(QString());
    if (party.name.value_or(QString()).toLower().contains(q) || phone.toLower().contains(q))
        return true;
    const QString digits = digitsOnly(q);
    // Every text contains the empty one, so without the first test the query "bob" would match
    // every party.
    return !digits.isEmpty() && digitsOnly(phone).contains(digits);
}

QList<Party> suggestCustomers(const QList<Party>& parties, const QString& query)
{
    QList<Party> out;
    for (const Party& party : parties) {
        if (customerMatches(party, query))
            out.append(party);
    }
    return out;
}

std::optional<Party> findPartyByPhone(const QList<Party>& parties, const QString& phone)
{
    const QString wanted = digitsOnly(phone);
    // Otherwise a digitless phone would equal the first party that has none.
    if (wanted.isEmpty())
        return std::nullopt;
    for (const Party& party : parties) {
        if (digitsOnly(party.phone.value_or(QString())) == wanted)
            return party;
    }
    return std::nullopt;
}

} // namespace orvella::parties
