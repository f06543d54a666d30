/*
 * Reads a party and its addresses from JSON and writes them back under the same keys. Reading
 * starts by requiring an object and then takes each member through helpers that are told the
 * record's name. Writing passes most members through nullable, so their keys are present even when
 * the value is absent. Sales are held twice, as typed records and as the JSON they came from, and
 * only the JSON copy is written back.
 */
#include "parties/models/party.h"

#include "core/crud/request_body.h"
#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::parties {

namespace {

constexpr std::string_view kParty = "Party";
constexpr std::string_view kAddress = "PartyAddress";

// JsonNumber tells integers from reals, so a whole number is not forced into a double here.
std::optional<JsonNumber> number(JsonView o, std::string_view key)
{
    return strict::jsonNumber(o, key, kParty);
}

// The record name defaults to the party's, so PartyAddress::fromJson has to pass its own with each
// call.
std::optional<QString> text(JsonView o, std::string_view key, std::string_view record = kParty)
{
    return strict::text(o, key, record);
}

using records::nullable;

} // namespace

PartyAddress PartyAddress::fromJson(JsonView json)
{
    strict::requireObject(json, kAddress);
    PartyAddress out;
    out.address = text(json, "address", kAddress);
    out.city = text(json, "city", kAddress);
    out.state = text(json, "state", kAddress);
    out.zipCode = text(json, "zip_code", kAddress);
    out.country = text(json, "country", kAddress);
    return out;
}

// The five keys are written even for an address with no values; leaving out a whole address is
// decided in Party::toJson.
Json PartyAddress::toJson() const
{
    Json out = Json::object();
    out["address"] = nullable(address);
    out["city"] = nullable(city);
    out["state"] = nullable(state);
    out["zip_code"] = nullable(zipCode);
    out["country"] = nullable(country);
    return out;
}

// A JsonError from a single member ends the whole read, so no half-filled party gets out.
// partiesFromAnswer then drops that one element, and answeredParty answers none.
Party Party::fromJson(JsonView json)
{
    strict::requireObject(json, kParty);
    Party out;
    out.id = number(json, "id");
    out.name = text(json, "name");
    out.businessId = number(json, "business_id");
    out.email = text(json, "email");
    out.type = text(json, "type");
    out.phone = text(json, "phone");
    out.branchId = number(json, "branch_id");
    out.due = number(json, "due");
    out.salesCount = number(json, "sales_count");
    out.purchasesCount = number(json, "purchases_count");
    out.totalSaleAmount = number(json, "total_sale_amount");
    out.totalSalePaid = number(json, "total_sale_paid");
    out.totalPurchaseAmount = number(json, "total_purchase_amount");
    out.totalPurchasePaid = number(json, "total_purchase_paid");
    out.totalSaleProfit = number(json, "total_sale_profit");
    out.totalSaleLoss = number(json, "total_sale_loss");
    out.openingBalanceType = text(json, "opening_balance_type");
    out.openingBalance = number(json, "opening_balance");
    out.wallet = number(json, "wallet");
    out.loyaltyPoints = number(json, "loyalty_points");
    out.creditLimit = number(json, "credit_limit");
    out.address = text(json, "address");
    out.image = text(json, "image");
    out.status = number(json, "status");
    // Only absence is tested; a value that is there is kept as untyped JSON, whatever its shape.
    if (const JsonView meta = strict::member(json, "meta", kParty); !meta.isAbsent())
        out.meta = meta.toJson();
    out.shippingAddress = records::nested<ShippingAddress>(json, "shipping_address", kParty);
    out.billingAddress = records::nested<BillingAddress>(json, "billing_address", kParty);
    out.sales = records::list<sales::SalesTransactionModel>(json, "sales", kParty);
    // The raw copy is taken only when the typed list was read, so a fresh party has both or
    // neither. Later changes to sales do not reach salesJson, which is what toJson writes.
    if (out.sales)
        out.salesJson = json["sales"].toJson();
    out.createdAt = text(json, "created_at");
    out.updatedAt = text(json, "updated_at");
    return out;
}

Json Party::toJson() const
{
    Json out = Json::object();
    out["id"] = nullable(id);
    out["branch_id"] = nullable(branchId);
    out["name"] = nullable(name);
    out["business_id"] = nullable(businessId);
    out["email"] = nullable(email);
    out["type"] = nullable(type);
    out["phone"] = nullable(phone);
    out["due"] = nullable(due);
    out["sales_count"] = nullable(salesCount);
    out["purchases_count"] = nullable(purchasesCount);
    out["total_sale_amount"] = nullable(totalSaleAmount);
    out["total_sale_paid"] = nullable(totalSalePaid);
    out["total_purchase_amount"] = nullable(totalPurchaseAmount);
    out["total_purchase_paid"] = nullable(totalPurchasePaid);
    out["total_sale_profit"] = nullable(totalSaleProfit);
    out["total_sale_loss"] = nullable(totalSaleLoss);
    out["opening_balance_type"] = nullable(openingBalanceType);
    out["opening_balance"] = nullable(openingBalance);
    out["wallet"] = nullable(wallet);
    out["loyalty_points"] = nullable(loyaltyPoints);
    out["credit_limit"] = nullable(creditLimit);
    out["address"] = nullable(address);
    out["image"] = nullable(image);
    out["status"] = nullable(status);
    out["meta"] = nullable(meta);
    out["sales"] = nullable(salesJson);
    // An absent address leaves its key out entirely, unlike the members above, whose keys are
    // written either way. A reader of this JSON has to accept a missing "shipping_address" or
    // "billing_address".
    if (shippingAddress)
        out["shipping_address"] = shippingAddress->toJson();
    if (billingAddress)
        out["billing_address"] = billingAddress->toJson();
    out["created_at"] = nullable(createdAt);
    out["updated_at"] = nullable(updatedAt);
    return out;
}

QString Party::idText() const
{
    // A party without an id gives the empty text, which buildCustomer takes to mean a party being
    // added.
    return id ? crud::pathIdText(id) : QString();
}

} // namespace orvella::parties
