#include "core/records/party.h"

#include "core/crud/request_body.h"
#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::parties {

namespace {

constexpr std::string_view kParty = "Party";
constexpr std::string_view kAddress = "PartyAddress";

std::optional<JsonNumber> number(JsonView o, std::string_view key)
{
    return strict::jsonNumber(o, key, kParty);
}

std::optional<QString> text(JsonView o, std::string_view key, std::string_view record = kParty)
{
    return strict::text(o, key, record);
}

using records::write;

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

Json PartyAddress::toJson() const
{
    Json out = Json::object();
    out["address"] = write(address);
    out["city"] = write(city);
    out["state"] = write(state);
    out["zip_code"] = write(zipCode);
    out["country"] = write(country);
    return out;
}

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
    if (const JsonView meta = strict::member(json, "meta", kParty); !meta.isAbsent())
        out.meta = meta.toJson();
    out.shippingAddress = records::nested<ShippingAddress>(json, "shipping_address", kParty);
    out.billingAddress = records::nested<BillingAddress>(json, "billing_address", kParty);
    out.sales = records::list<sales::SalesTransactionModel>(json, "sales", kParty);
    if (out.sales)
        out.salesJson = json["sales"].toJson();
    out.createdAt = text(json, "created_at");
    out.updatedAt = text(json, "updated_at");
    return out;
}

Json Party::toJson() const
{
    Json out = Json::object();
    out["id"] = write(id);
    out["branch_id"] = write(branchId);
    out["name"] = write(name);
    out["business_id"] = write(businessId);
    out["email"] = write(email);
    out["type"] = write(type);
    out["phone"] = write(phone);
    out["due"] = write(due);
    out["sales_count"] = write(salesCount);
    out["purchases_count"] = write(purchasesCount);
    out["total_sale_amount"] = write(totalSaleAmount);
    out["total_sale_paid"] = write(totalSalePaid);
    out["total_purchase_amount"] = write(totalPurchaseAmount);
    out["total_purchase_paid"] = write(totalPurchasePaid);
    out["total_sale_profit"] = write(totalSaleProfit);
    out["total_sale_loss"] = write(totalSaleLoss);
    out["opening_balance_type"] = write(openingBalanceType);
    out["opening_balance"] = write(openingBalance);
    out["wallet"] = write(wallet);
    out["loyalty_points"] = write(loyaltyPoints);
    out["credit_limit"] = write(creditLimit);
    out["address"] = write(address);
    out["image"] = write(image);
    out["status"] = write(status);
    out["meta"] = write(meta);
    out["sales"] = write(salesJson);
    if (shippingAddress)
        out["shipping_address"] = shippingAddress->toJson();
    if (billingAddress)
        out["billing_address"] = billingAddress->toJson();
    out["created_at"] = write(createdAt);
    out["updated_at"] = write(updatedAt);
    return out;
}

QString Party::idText() const
{
    return id ? crud::pathIdText(id) : QString();
}

} // namespace orvella::parties
