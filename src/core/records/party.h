#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/sales_transaction_model.h"
#include "core/records/table_record.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::parties {

// A billing or shipping address of a party: five texts, each absent when the server sent none.
// The country is the name chosen in the form ("India"); older records may hold a two-letter
// code instead.
// Read strictly: each member must be a JSON string or null, and json an object; JsonError
// otherwise.
struct PartyAddress : records::TableRecord<PartyAddress>
{
    std::optional<QString> address;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> zipCode;
    std::optional<QString> country;

    static constexpr std::string_view kRecord = "PartyAddress";
    static constexpr auto kFields = std::tuple { records::field("address", &PartyAddress::address),
        records::field("city", &PartyAddress::city), records::field("state", &PartyAddress::state),
        records::field("zip_code", &PartyAddress::zipCode), records::field("country", &PartyAddress::country) };
};

// The two addresses of a party are the same record.
using BillingAddress = PartyAddress;
using ShippingAddress = PartyAddress;

// A customer, dealer, wholesaler or supplier of the signed-in business, as the server lists it.
// A plain value: every field may be absent (missing or null in the JSON), nothing is computed
// when it is built, and numbers keep the kind they arrived in (a due of 12 stays an integer).
// Two records are never compared by value.
struct Party
{
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<JsonNumber> businessId;
    std::optional<QString> email;
    // "Retailer", "Dealer", "Wholesaler" or "Supplier" as stored; see parties/models/party_type.h.
    std::optional<QString> type;
    std::optional<QString> phone;
    std::optional<JsonNumber> branchId;
    std::optional<JsonNumber> due;
    std::optional<JsonNumber> salesCount;
    std::optional<JsonNumber> purchasesCount;
    std::optional<JsonNumber> totalSaleAmount;
    std::optional<JsonNumber> totalSalePaid;
    std::optional<JsonNumber> totalPurchaseAmount;
    std::optional<JsonNumber> totalPurchasePaid;
    std::optional<JsonNumber> totalSaleProfit;
    std::optional<JsonNumber> totalSaleLoss;
    // "due" or "advance".
    std::optional<QString> openingBalanceType;
    std::optional<JsonNumber> openingBalance;
    std::optional<JsonNumber> wallet;
    std::optional<JsonNumber> loyaltyPoints;
    std::optional<JsonNumber> creditLimit;
    std::optional<QString> address;
    // A path under the server's root address, or a full "http" address.
    std::optional<QString> image;
    std::optional<JsonNumber> status;
    // Kept exactly as received, never interpreted.
    std::optional<Json> meta;
    std::optional<ShippingAddress> shippingAddress;
    std::optional<BillingAddress> billingAddress;
    // The party's sales when the server includes them; absent (not empty) when it does not.
    std::optional<QList<sales::SalesTransactionModel>> sales;
    // The same sales as the server sent them, which toJson writes back (a sale has no writer
    // of its own). Set by fromJson together with sales.
    std::optional<Json> salesJson;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    // Strict: numbers must be JSON numbers (a due sent as "12" fails), texts JSON strings, the
    // two addresses objects, "sales" a list of sales (each read by
    // SalesTransactionModel::fromJson, in order). Throws JsonError naming the member
    // otherwise, and when json is not an object.
    static Party fromJson(JsonView json);
    // Every key in the server's order, null where absent; "sales" as the server sent them;
    // "shipping_address" and "billing_address" only when the party holds that address.
    Json toJson() const;

    // The id as it goes into a request path ("12" for /parties/12); empty without an id.
    QString idText() const;
};

} // namespace orvella::parties
