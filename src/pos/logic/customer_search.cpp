#include "pos/logic/customer_search.h"

namespace orvella::pos {

QString digitsOnly(const QString& text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

QList<parties::Party> customerSuggestions(const QList<parties::Party>& parties, const QString& query)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return parties;
    const QString digits = digitsOnly(q);
    QList<parties::Party> found;
    for (const parties::Party& party : parties) {
        const QString name = party.name.value_or(QString()).toLower();
        const QString phone = party.phone.value_or(QString()).toLower();
        if (name.contains(q) || phone.contains(q) || (!digits.isEmpty() && digitsOnly(phone).contains(digits)))
            found.append(party);
    }
    return found;
}

std::optional<parties::Party> partyWithPhone(const QList<parties::Party>& parties, const QString& digits)
{
    if (digits.size() != 10)
        return std::nullopt;
    for (const parties::Party& party : parties) {
        if (party.phone && digitsOnly(*party.phone) == digits)
            return party;
    }
    return std::nullopt;
}

QString suggestionSubtitle(const parties::Party& party)
{
    const QString phone = party.phone && !party.phone->isEmpty() ? *party.phone : QStringLiteral("No phone");
    return phone + QStringLiteral(" \u2022 ") + party.type.value_or(QStringLiteral("Retailer"));
}

QString partyInitial(const parties::Party& party)
{
    if (!party.name || party.name->isEmpty())
        return QStringLiteral("C");
    return party.name->left(1).toUpper();
}

PhoneCount phoneCount(const QString& phone)
{
    if (phone.isEmpty())
        return PhoneCount::Empty;
    if (phone.size() < 10)
        return PhoneCount::Short;
    return phone.size() == 10 ? PhoneCount::Complete : PhoneCount::Long;
}

} // namespace orvella::pos
