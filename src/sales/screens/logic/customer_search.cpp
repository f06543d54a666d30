/*
 * Finds and filters customers in a list the caller passes in, keeping no state of its own. Exact
 * lookup and free search both reduce phones with the same digit filter, so spacing and punctuation
 * in a stored number do not matter.
 */
#include "sales/screens/logic/customer_search.h"

namespace orvella::sales {

QString digitsOnly(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        // Only ASCII digits pass; digits of other scripts are dropped.
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

std::optional<parties::Party> findPartyByPhone(const QList<parties::Party>& parties, const QString& phone)
{
    const QString wanted = digitsOnly(phone);
    // Without this an empty phone would equal the first party that has none.
    if (wanted.isEmpty())
        return std::nullopt;
    for (const parties::Party& party : parties) {
        if (digitsOnly(party.phone.value_or(QString())) == wanted)
            return party;
    }
    return std::nullopt;
}

bool customerMatches(const parties::Party& party, const QString& query)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return true;
    const QString phone = party.phone.value_or(QString());
    if (party.name.value_or(QString()).toLower().contains(q) || phone.toLower().contains(q))
        return true;
    const QString digits = digitsOnly(q);
    // Every string contains the empty one, so a query without digits, such as "ann", must not
    // reach the phone test.
    return !digits.isEmpty() && digitsOnly(phone).contains(digits);
}

QList<parties::Party> suggestCustomers(const QList<parties::Party>& parties, const QString& query)
{
    QList<parties::Party> out;
    for (const parties::Party& party : parties) {
        if (customerMatches(party, query))
            out.append(party);
    }
    return out;
}

QString customerInitial(const parties::Party& party)
{
    const QString name = party.name.value_or(QString()).trimmed();
    return name.isEmpty() ? QStringLiteral("C") : name.left(1).toUpper();
}

} // namespace orvella::sales
