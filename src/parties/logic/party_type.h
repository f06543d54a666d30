#pragma once

#include "core/documents/format/number_format.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a party's type means. The server stores the type the form sends ("Retailer", "Dealer",
// "Wholesaler", "Supplier"); every reader compares it in lower case, "retailer" and "customer"
// both meaning a customer.
namespace orvella::parties {

// The types the form offers and sends, in the order of its chips; "Retailer" is the customer.
inline constexpr char kRetailer[] = "Retailer";
inline constexpr char kDealer[] = "Dealer";
inline constexpr char kWholesaler[] = "Wholesaler";
inline constexpr char kSupplier[] = "Supplier";
QStringList partyTypeChoices();

// The balance types of the opening balance.
inline constexpr char kBalanceDue[] = "due";
inline constexpr char kBalanceAdvance[] = "advance";

// The type in lower case; empty when the party has none.
QString partyTypeKey(const std::optional<QString>& type);
// The key the type filter compares: partyTypeKey with "retailer" read as "customer".
QString partyFilterKey(const std::optional<QString>& type);
bool isSupplierType(const std::optional<QString>& type);
// The shown name of a stored type, in any case ("Retailer" is the customer, "Wholesaler",
// "Dealer", "Supplier"); none for another type or none.
std::optional<QString> partyTypeLabel(const PartyTypeLabels& labels, const std::optional<QString>& type);

// The keys the list's type filter offers: customer mode leaves suppliers out.
QStringList availablePartyTypes(bool forSale);

} // namespace orvella::parties
