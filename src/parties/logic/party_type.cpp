/*
 * Translates a party's stored type into the keys and labels used to compare and show it. The
 * comparisons go through partyTypeKey, so letter case does not matter and a missing type acts as
 * an empty one. partyTypeChoices lists types as they are stored, whereas availablePartyTypes lists
 * keys in the form partyFilterKey gives, so the two lists are not interchangeable.
 */
#include "parties/logic/party_type.h"

namespace orvella::parties {

QStringList partyTypeChoices()
{
    return {QString::fromLatin1(kRetailer), QString::fromLatin1(kDealer), QString::fromLatin1(kWholesaler),
            QString::fromLatin1(kSupplier)};
}

QString partyTypeKey(const std::optional<QString>& type)
{
    return type ? type->toLower() : QString();
}

std::optional<QString> partyTypeLabel(const PartyTypeLabels& labels, const std::optional<QString>& type)
{
    const QString key = partyTypeKey(type);
    if (key == QLatin1String("retailer"))
        return labels.customer;
    if (key == QLatin1String("wholesaler"))
        return labels.wholesaler;
    if (key == QLatin1String("dealer"))
        return labels.dealer;
    if (key == QLatin1String("supplier"))
        return labels.supplier;
    return std::nullopt;
}

QString partyFilterKey(const std::optional<QString>& type)
{
    const QString key = partyTypeKey(type);
    // "Retailer" is lowered to "retailer" and becomes "customer"; "Dealer" just becomes "dealer".
    return key == QLatin1String("retailer") ? QStringLiteral("customer") : key;
}

bool isSupplierType(const std::optional<QString>& type)
{
    return partyTypeKey(type) == QLatin1String("supplier");
}

QStringList availablePartyTypes(bool forSale)
{
    if (forSale)
        return {QStringLiteral("customer"), QStringLiteral("dealer"), QStringLiteral("wholesaler")};
    return {QStringLiteral("customer"), QStringLiteral("supplier"), QStringLiteral("dealer"),
            QStringLiteral("wholesaler")};
}

} // namespace orvella::parties
