#include "core/records/purchase_parts.h"

#include "core/json/record_fields.h"

namespace orvella::purchases {

namespace {
constexpr std::string_view kVat = "PurchaseVat";
constexpr std::string_view kParty = "Party";
constexpr std::string_view kPaymentType = "PaymentType";

constexpr auto kVatFields = std::tuple { records::field("id", &PurchaseVat::id),
    records::field("name", &PurchaseVat::name), records::field("rate", &PurchaseVat::rate) };
constexpr auto kPartyFields
    = std::tuple { records::field("id", &Party::id), records::field("name", &Party::name),
          records::field("email", &Party::email), records::field("phone", &Party::phone),
          records::field("type", &Party::type), records::field("address", &Party::address) };
// The writer puts the address before the phone.
constexpr auto kPartyWritten
    = std::tuple { records::field("id", &Party::id), records::field("name", &Party::name),
          records::field("email", &Party::email), records::field("address", &Party::address),
          records::field("phone", &Party::phone), records::field("type", &Party::type) };
constexpr auto kPaymentTypeFields
    = std::tuple { records::field("id", &PaymentType::id), records::field("name", &PaymentType::name) };
} // namespace

PurchaseVat PurchaseVat::fromJson(JsonView json)
{
    return records::readRecord<PurchaseVat>(json, kVat, kVatFields);
}

Party Party::fromJson(JsonView json)
{
    return records::readRecord<Party>(json, kParty, kPartyFields);
}

Json Party::toJson() const
{
    return records::writeRecord(*this, kPartyWritten);
}

PaymentType PaymentType::fromJson(JsonView json)
{
    return records::readRecord<PaymentType>(json, kPaymentType, kPaymentTypeFields);
}

} // namespace orvella::purchases
