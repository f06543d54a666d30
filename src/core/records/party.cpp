/*
 * Converts a party between JSON and its record. Reading and writing share the tables for figures
 * and time stamps but have separate head tables, as the written order differs. Members that need
 * more than a table entry, namely meta, the addresses and the sales, are handled by hand between
 * the figures and the stamps. The sales are held twice, as typed records for use and as raw JSON
 * for writing back.
 */
#include "core/records/party.h"

#include "core/crud/request_body.h"
#include "core/json/record_fields.h"

namespace orvella::parties {

namespace {

constexpr std::string_view kParty = "Party";
// The party's own members: the writer puts the branch right after the id.
constexpr auto kReadHead = std::tuple { records::field("id", &Party::id),
    records::field("name", &Party::name), records::field("business_id", &Party::businessId),
    records::field("email", &Party::email), records::field("type", &Party::type),
    records::field("phone", &Party::phone), records::field("branch_id", &Party::branchId) };
// Must hold the same members as kReadHead; a field added to only one of them is lost in the other
// direction.
constexpr auto kWrittenHead = std::tuple { records::field("id", &Party::id),
    records::field("branch_id", &Party::branchId), records::field("name", &Party::name),
    records::field("business_id", &Party::businessId), records::field("email", &Party::email),
    records::field("type", &Party::type), records::field("phone", &Party::phone) };
// Its figures and details, read and written alike.
constexpr auto kFigures
    = std::tuple { records::field("due", &Party::due), records::field("sales_count", &Party::salesCount),
          records::field("purchases_count", &Party::purchasesCount),
          records::field("total_sale_amount", &Party::totalSaleAmount),
          records::field("total_sale_paid", &Party::totalSalePaid),
          records::field("total_purchase_amount", &Party::totalPurchaseAmount),
          records::field("total_purchase_paid", &Party::totalPurchasePaid),
          records::field("total_sale_profit", &Party::totalSaleProfit),
          records::field("total_sale_loss", &Party::totalSaleLoss),
          records::field("opening_balance_type", &Party::openingBalanceType),
          records::field("opening_balance", &Party::openingBalance), records::field("wallet", &Party::wallet),
          records::field("loyalty_points", &Party::loyaltyPoints),
          records::field("credit_limit", &Party::creditLimit), records::field("address", &Party::address),
          records::field("image", &Party::image), records::field("status", &Party::status) };
// Kept apart from the figures so that the stamps can be written last, after the nested members.
constexpr auto kStamps = std::tuple { records::field("created_at", &Party::createdAt),
    records::field("updated_at", &Party::updatedAt) };

} // namespace

Party Party::fromJson(JsonView json)
{
    Party out = records::readRecord<Party>(json, kParty, kReadHead);
    records::readFields(json, kParty, out, kFigures);
    // Only an absent "meta" leaves the member empty; an explicit null is kept as a JSON null.
    if (const JsonView meta = strict::member(json, "meta", kParty); !meta.isAbsent())
        out.meta = meta.toJson();
    out.shippingAddress = records::nested<ShippingAddress>(json, "shipping_address", kParty);
    out.billingAddress = records::nested<BillingAddress>(json, "billing_address", kParty);
    out.sales = records::list<sales::SalesTransactionModel>(json, "sales", kParty);
    // The original JSON is kept because toJson writes salesJson, not the typed list. Code that
    // changes sales must update salesJson as well, or the change is not written.
    if (out.sales)
        out.salesJson = json["sales"].toJson();
    records::readFields(json, kParty, out, kStamps);
    return out;
}

Json Party::toJson() const
{
    Json out = records::writeRecord(*this, kWrittenHead);
    records::writeFields(out, *this, kFigures);
    out["meta"] = records::write(meta);
    out["sales"] = records::write(salesJson);
    // An address that is not set leaves its key out, whereas "meta" and "sales" are assigned in
    // every case.
    if (shippingAddress)
        out["shipping_address"] = shippingAddress->toJson();
    if (billingAddress)
        out["billing_address"] = billingAddress->toJson();
    records::writeFields(out, *this, kStamps);
    return out;
}

QString Party::idText() const
{
    // A party without an id gives an empty string, so callers can test for that before building a
    // path.
    return id ? crud::pathIdText(id) : QString();
}

} // namespace orvella::parties
