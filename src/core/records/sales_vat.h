#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/table_record.h"

#include <QString>

#include <optional>

namespace orvella::sales {

// A tax applied to a sale or to one of its lines.
// Read strictly: "id" and "rate" JSON numbers, "name" a text, each may be absent or null;
// another kind throws JsonError (WrongKind).
struct SalesVat : records::TableReader<SalesVat> {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<JsonNumber> rate; // percent

    static constexpr std::string_view kRecord = "SalesVat";
    static constexpr auto kFields = std::tuple { records::field("id", &SalesVat::id),
        records::field("name", &SalesVat::name), records::field("rate", &SalesVat::rate) };

    friend bool operator==(const SalesVat&, const SalesVat&) = default;
};

} // namespace orvella::sales
