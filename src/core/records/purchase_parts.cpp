#include "core/records/purchase_parts.h"

#include "core/json/record_fields.h"

namespace orvella::purchases {

namespace {
// The writer puts the address before the phone.
constexpr auto kPartyWritten
    = std::tuple { records::field("id", &Party::id), records::field("name", &Party::name),
          records::field("email", &Party::email), records::field("address", &Party::address),
          records::field("phone", &Party::phone), records::field("type", &Party::type) };
} // namespace

Json Party::toJson() const
{
    return records::writeRecord(*this, kPartyWritten);
}

} // namespace orvella::purchases
