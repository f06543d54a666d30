#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/record_refs.h"
#include "core/records/table_record.h"

#include <QString>

#include <optional>

// The small records of a sale's header: its customer, meta, branch and the user who recorded
// it. The branch and the user are the records a purchase and a due carry too (record_refs.h);
// the signed-in user and the business branches have theirs elsewhere.
namespace orvella::sales {

// The customer of a sale; a sale without one has a party named "Guest" of type "Guest".
struct SalesParty {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<Json> email; // any JSON value, kept as sent
    std::optional<QString> phone;
    std::optional<QString> type; // the party type, or "Guest"
    std::optional<QString> address;

    static SalesParty fromJson(JsonView json);
    // The stand-in of a sale without a party.
    static SalesParty guest();
    // "id", "name", "email", "phone", "type", "address".
    Json toJson() const;

    friend bool operator==(const SalesParty&, const SalesParty&) = default;
};

struct Meta : records::TableRecord<Meta> {
    std::optional<QString> customerPhone; // typed for a walk-in customer
    std::optional<QString> note;

    static constexpr std::string_view kRecord = "Meta";
    static constexpr auto kFields = std::tuple { records::field("customer_phone", &Meta::customerPhone),
        records::field("note", &Meta::note) };

    friend bool operator==(const Meta&, const Meta&) = default;
};

// The sale's branch, and who recorded it.
using Branch = records::BranchRecord;
using User = records::UserRecord;

} // namespace orvella::sales
