/*
 * Matches a typed phone number to a party and supplies the picker's small texts, with fallbacks
 * for missing details.
 */
#include "pos/logic/customer_search.h"

namespace orvella::pos {

std::optional<parties::Party> partyWithPhone(const QList<parties::Party>& parties, const QString& digits)
{
    // A partial or formatted number, such as "98765 4321", ends here without a search of the list.
    if (digits.size() != 10 || parties::digitsOnly(digits) != digits)
        return std::nullopt;
    return parties::findPartyByPhone(parties, digits);
}

QString suggestionSubtitle(const parties::Party& party)
{
    const QString phone = party.phone && !party.phone->isEmpty() ? *party.phone : QStringLiteral("No phone");
    // Only an absent type becomes "Retailer"; an empty one is shown empty.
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
