#pragma once

#include "core/documents/format/number_format.h"
#include "core/records/party.h"

#include <QList>
#include <QString>

#include <optional>

// What the party list shows of its parties: which ones, and what each tile says.
namespace orvella::parties {

// The list's filter: the mode, the search text as typed (blanks around it are ignored) and
// the type key chosen in the type filter.
struct PartyListQuery
{
    bool forSale = false;
    QString search;
    std::optional<QString> typeKey;
};

// The parties the list shows, in the provider's order: customer mode leaves every supplier
// out; a search keeps a party whose name, or else whose phone, holds the text (both compared
// in lower case, a missing one counting as empty); a type keeps a party whose filter key
// ("retailer" read as "customer") equals it.
QList<const Party*> filterParties(const QList<Party>& parties, const PartyListQuery& query);

// The amount and badge at the right of a tile: the due when above 0; else the wallet when the
// opening balance type is "advance" (any case) and the wallet is above 0; else "No Due".
struct PartyBalance
{
    enum class Badge { Due, Advance, NoDue };
    Badge badge = Badge::NoDue;
    std::optional<double> amount;
};
PartyBalance partyBalance(const Party& party);
// The currency symbol followed by the amount with two decimals ("$20.00"); empty without one.
QString balanceAmountText(const PartyBalance& balance, const QString& currency);

// The tile's avatar letter: the name's first letter in capitals, "C" without a name.
QString avatarLetter(const Party& party);
// The tile's first line: the name, "Guest" when the party has none.
QString tileName(const Party& party);
// The tile's second line: the phone when it is not empty, else the type's label ("retailer"
// is a customer, an unknown type shows as stored, no type shows the customer label).
QString tileSubtitle(const Party& party, const PartyTypeLabels& labels);

} // namespace orvella::parties
