#pragma once

#include "core/records/party.h"
#include "core/runtime/core_fwd.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of the ledger party list: its modes, the type filter, the search, the due totals,
// the status of a tile, the type badge and the initials. No widgets.
namespace orvella::ledger {

// How the list was opened: plain ("/ledger", Home), or as the customer or supplier ledger report.
enum class LedgerListMode { Plain, CustomerReport, SupplierReport };

// The mode of (isReport, partyKind): a report for "supplier" is the supplier report, a report
// of any other kind the customer report.
LedgerListMode ledgerListMode(bool isReport, const QString& partyKind);

// The type filter keys, fixed English texts.
namespace ledger_types {
inline constexpr char all[] = "All";
inline constexpr char allParty[] = "All Party";
inline constexpr char customer[] = "Customer";
inline constexpr char supplier[] = "Supplier";
inline constexpr char dealer[] = "Dealer";
inline constexpr char wholesaler[] = "Wholesaler";
} // namespace ledger_types

// The keys the filter sheet offers, in order; and the chosen key a mode starts with (what the
// sheet's Clear returns to).
QStringList availablePartyTypes(LedgerListMode mode);
QString startingPartyType(LedgerListMode mode);
// The text shown for a key; any other text is shown as it stands.
QString getPartyLegerTypeLabel(const S& s, const QString& key);

// The type a filter compares: "type" lower-cased (empty when missing), "retailer" as "customer".
QString normalisedPartyType(const parties::Party& party);

// Whether a party passes the type test of a mode and chosen key.
bool passesTypeFilter(const parties::Party& party, LedgerListMode mode, const QString& chosen);
// Whether a party passes the search: an empty text; the name, lower-cased, holding the text
// lower-cased; or the phone holding the text as typed. Nothing is trimmed.
bool passesSearch(const parties::Party& party, const QString& search);

// The parties to show, in the given order.
QList<parties::Party> getFilteredParties(const QList<parties::Party>& parties, LedgerListMode mode,
                                         const QString& chosen, const QString& search);
// The same as positions into parties, for a view that does not copy them.
QList<int> filteredPartyRows(const QList<parties::Party>& parties, LedgerListMode mode, const QString& chosen,
                             const QString& search);

// The due totals of the whole list (the search plays no part): only dues above 0 count; the
// customer and supplier totals by normalised type, the chosen total over the parties that
// pass the type test.
struct LedgerDueTotals
{
    double customer = 0;
    double supplier = 0;
    double chosen = 0;
};
LedgerDueTotals ledgerDueTotals(const QList<parties::Party>& parties, LedgerListMode mode, const QString& chosen);

// The status of a tile: "Due" with the due, "Advance" with the wallet, or no due.
struct LedgerPartyStatus
{
    enum class Kind { Due, Advance, NoDue };
    Kind kind = Kind::NoDue;
    std::optional<double> amount;

    QString chip(const S& s) const;
    QColor color() const;
};
LedgerPartyStatus ledgerPartyStatus(const parties::Party& party);

// The badge beside the name: "retailer" as the customer label, the other known types by their
// labels, any other type as its lower-cased text.
QString ledgerTypeBadge(const S& s, const parties::Party& party);
// The avatar's letters: the first two characters of the name in upper case (all of a shorter
// name; nothing without one).
QString ledgerInitials(const std::optional<QString>& name);

} // namespace orvella::ledger
