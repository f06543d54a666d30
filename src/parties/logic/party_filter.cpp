/*
 * Selects the parties to list and works out what each tile shows: balance badge, avatar letter,
 * name and subtitle. Absent optional fields are given a fallback here, so callers need not test
 * for them.
 */
#include "parties/logic/party_filter.h"

#include "parties/logic/party_type.h"

namespace orvella::parties {

namespace {

bool holds(const std::optional<QString>& field, const QString& needle)
{
    // Only the field is lower-cased here; the needle must already be, as filterParties does once
    // before its loop.
    return field.value_or(QString()).toLower().contains(needle);
}

double value(const std::optional<JsonNumber>& number)
{
    return number ? number->toDouble() : 0.0;
}

} // namespace

QList<const Party*> filterParties(const QList<Party>& parties, const PartyListQuery& query)
{
    const QString needle = query.search.trimmed().toLower();
    QList<const Party*> out;
    // The result points into the caller's list, so that list must outlive it and stay unchanged
    // while the pointers are in use.
    for (const Party& party : parties) {
        if (query.forSale && isSupplierType(party.type))
            continue;
        if (!needle.isEmpty() && !holds(party.name, needle) && !holds(party.phone, needle))
            continue;
        // Without a typeKey every type passes this test.
        if (query.typeKey && partyFilterKey(party.type) != *query.typeKey)
            continue;
        out.append(&party);
    }
    return out;
}

PartyBalance partyBalance(const Party& party)
{
    // Due is tested first and wins: a due of 20 with a wallet of 50 gives Due 20. With no due, the
    // wallet counts only if the opening balance type is advance.
    if (value(party.due) > 0)
        return {PartyBalance::Badge::Due, value(party.due)};
    if (partyTypeKey(party.openingBalanceType) == QLatin1String(kBalanceAdvance) && value(party.wallet) > 0)
        return {PartyBalance::Badge::Advance, value(party.wallet)};
    return {};
}

QString balanceAmountText(const PartyBalance& balance, const QString& currency)
{
    return balance.amount ? currency + toFixed2(*balance.amount) : QString();
}

QString avatarLetter(const Party& party)
{
    // An empty name counts as missing here, while tileName replaces only an absent one.
    if (!party.name || party.name->isEmpty())
        return QStringLiteral("C");
    return party.name->left(1).toUpper();
}

QString tileName(const Party& party)
{
    return party.name.value_or(QStringLiteral("Guest"));
}

QString tileSubtitle(const Party& party, const PartyTypeLabels& labels)
{
    if (party.phone && !party.phone->isEmpty())
        return *party.phone;
    if (!party.type)
        return labels.customer;
    // A type without a label is shown as its raw text.
    return partyTypeLabel(labels, party.type).value_or(*party.type);
}

} // namespace orvella::parties
