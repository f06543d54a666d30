/*
 * Decides which parties the ledger list shows, what they add up to and how a tile describes each.
 * The mode comes first: it fixes the type keys offered and the starting key, and with the chosen
 * key it drives the type test. The type test and the search meet in one loop that yields row
 * positions, and the copying variant is built on that loop, so the two cannot disagree. The
 * functions keep no state between calls.
 */
#include "ledger/logic/ledger_party_rules.h"

#include "core/l10n/s.h"

namespace orvella::ledger {

namespace {

// A missing due reads as 0, which the totals then skip like a settled one.
double dueOf(const parties::Party& party)
{
    return party.due ? party.due->toDouble() : 0.0;
}

} // namespace

LedgerListMode ledgerListMode(bool isReport, const QString& partyKind)
{
    if (!isReport)
        return LedgerListMode::Plain;
    // The comparison is exact and case-sensitive: "Supplier" would give the customer report.
    return partyKind == QLatin1StringView("supplier") ? LedgerListMode::SupplierReport : LedgerListMode::CustomerReport;
}

QStringList availablePartyTypes(LedgerListMode mode)
{
    using namespace ledger_types;
    // There is no default label, so a compiler that checks switches over enums can point out a
    // mode added later. The customer report leaves through the return below.
    switch (mode) {
    case LedgerListMode::Plain:
        return {QString::fromLatin1(all), QString::fromLatin1(customer), QString::fromLatin1(supplier),
                QString::fromLatin1(dealer), QString::fromLatin1(wholesaler)};
    case LedgerListMode::SupplierReport:
        return {QString::fromLatin1(supplier)};
    case LedgerListMode::CustomerReport:
        break;
    }
    return {QString::fromLatin1(allParty), QString::fromLatin1(customer), QString::fromLatin1(dealer),
            QString::fromLatin1(wholesaler)};
}

QString startingPartyType(LedgerListMode mode)
{
    switch (mode) {
    case LedgerListMode::Plain:
        return QString::fromLatin1(ledger_types::all);
    case LedgerListMode::SupplierReport:
        return QString::fromLatin1(ledger_types::supplier);
    case LedgerListMode::CustomerReport:
        break;
    }
    return QString::fromLatin1(ledger_types::allParty);
}

QString getPartyLegerTypeLabel(const S& s, const QString& key)
{
    using namespace ledger_types;
    // Keys must match the constants exactly; "customer" in lower case falls through and is
    // returned unchanged.
    if (key == QLatin1StringView(all))
        return s.all();
    if (key == QLatin1StringView(allParty))
        return s.allParty();
    if (key == QLatin1StringView(customer))
        return s.customer();
    if (key == QLatin1StringView(supplier))
        return s.supplier();
    if (key == QLatin1StringView(dealer))
        return s.dealer();
    if (key == QLatin1StringView(wholesaler))
        return s.wholesaler();
    return key;
}

QString normalisedPartyType(const parties::Party& party)
{
    // "Retailer" becomes "retailer" and then "customer", so retailers are filtered and totalled as
    // customers.
    const QString type = party.type.value_or(QString()).toLower();
    return type == QLatin1StringView("retailer") ? QStringLiteral("customer") : type;
}

bool passesTypeFilter(const parties::Party& party, LedgerListMode mode, const QString& chosen)
{
    const QString t = normalisedPartyType(party);
    switch (mode) {
    case LedgerListMode::Plain:
        // The keys are capitalised and the normalised type is not, hence the lower-casing:
        // "Dealer" matches "dealer".
        return chosen == QLatin1StringView(ledger_types::all) || t == chosen.toLower();
    case LedgerListMode::SupplierReport:
        // The chosen key plays no part in the supplier report.
        return t == QLatin1StringView("supplier");
    case LedgerListMode::CustomerReport:
        break;
    }
    // "All Party" is narrower than "All": suppliers and parties of a missing or unknown type stay
    // out.
    if (chosen == QLatin1StringView(ledger_types::allParty))
        return t == QLatin1StringView("customer") || t == QLatin1StringView("dealer")
            || t == QLatin1StringView("wholesaler");
    return t == chosen.toLower();
}

bool passesSearch(const parties::Party& party, const QString& search)
{
    if (search.isEmpty())
        return true;
    return party.name.value_or(QString()).toLower().contains(search.toLower())
        || party.phone.value_or(QString()).contains(search);
}

QList<int> filteredPartyRows(const QList<parties::Party>& parties, LedgerListMode mode, const QString& chosen,
                             const QString& search)
{
    QList<int> rows;
    rows.reserve(parties.size());
    for (qsizetype i = 0; i < parties.size(); ++i) {
        const parties::Party& party = parties.at(i);
        if (passesTypeFilter(party, mode, chosen) && passesSearch(party, search))
            rows.append(int(i));
    }
    return rows;
}

QList<parties::Party> getFilteredParties(const QList<parties::Party>& parties, LedgerListMode mode,
                                         const QString& chosen, const QString& search)
{
    QList<parties::Party> shown;
    for (const int row : filteredPartyRows(parties, mode, chosen, search))
        shown.append(parties.at(row));
    return shown;
}

LedgerDueTotals ledgerDueTotals(const QList<parties::Party>& parties, LedgerListMode mode, const QString& chosen)
{
    LedgerDueTotals totals;
    for (const parties::Party& party : parties) {
        const double due = dueOf(party);
        // Written as a negation so that a NaN due is skipped too, which due <= 0 would let
        // through.
        if (!(due > 0))
            continue;
        const QString t = normalisedPartyType(party);
        if (t == QLatin1StringView("customer"))
            totals.customer += due;
        else if (t == QLatin1StringView("supplier"))
            totals.supplier += due;
        // Tested apart from the branches above, so one due can count twice: under "All Party" a
        // retailer's 300 goes to both customer and chosen, while a dealer's 50 goes to chosen
        // alone.
        if (passesTypeFilter(party, mode, chosen))
            totals.chosen += due;
    }
    return totals;
}

QString LedgerPartyStatus::chip(const S& s) const
{
    // Only the no-due text comes from the translations; the other two are fixed English.
    switch (kind) {
    case Kind::Due:
        return QStringLiteral("Due");
    case Kind::Advance:
        return QStringLiteral("Advance");
    case Kind::NoDue:
        break;
    }
    return s.noDue();
}

QColor LedgerPartyStatus::color() const
{
    switch (kind) {
    case Kind::Due:
        return QColor(0xEF, 0x44, 0x44);
    case Kind::Advance:
        return QColor(0x10, 0xB9, 0x81);
    case Kind::NoDue:
        break;
    }
    return QColor(0x64, 0x74, 0x8B);
}

LedgerPartyStatus ledgerPartyStatus(const parties::Party& party)
{
    // The due is tested first and wins: with a due of 200 and an advance wallet of 500 the tile
    // shows Due 200.
    if (party.due && party.due->toDouble() > 0)
        return {LedgerPartyStatus::Kind::Due, party.due->toDouble()};
    // A wallet balance counts only when the opening balance was an advance, in whatever letter
    // case.
    if (party.openingBalanceType.value_or(QString()).toLower() == QLatin1StringView("advance") && party.wallet
        && party.wallet->toDouble() > 0)
        return {LedgerPartyStatus::Kind::Advance, party.wallet->toDouble()};
    // The defaults of the struct: no due, and no amount.
    return {};
}

QString ledgerTypeBadge(const S& s, const parties::Party& party)
{
    const QString type = party.type.value_or(QString()).toLower();
    if (type == QLatin1StringView("retailer"))
        return s.customer();
    if (type == QLatin1StringView("wholesaler"))
        return s.wholesaler();
    if (type == QLatin1StringView("dealer"))
        return s.dealer();
    if (type == QLatin1StringView("supplier"))
        return s.supplier();
    return type;
}

QString ledgerInitials(const std::optional<QString>& name)
{
    if (!name)
        return {};
    // A one-letter name is taken whole: "rahim" gives "RA", "k" gives "K".
    return name->left(2).toUpper();
}

} // namespace orvella::ledger
