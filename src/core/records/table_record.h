#pragma once

#include "core/json/record_fields.h"

#include <string_view>

// A record that is its table and nothing more: it names itself and lists its members once,
//
//   struct SubVat : records::TableRecord<SubVat> {
//       std::optional<JsonNumber> id;
//       std::optional<QString> name;
//       static constexpr std::string_view kRecord = "SubVat";
//       static constexpr auto kFields
//           = std::tuple { records::field("id", &SubVat::id), records::field("name", &SubVat::name) };
//       friend bool operator==(const SubVat&, const SubVat&) = default;
//   };
//
// and reads itself with readRecord (the error names kRecord) and writes itself with
// writeRecord, both over kFields. A record with members beyond its table writes its own
// fromJson and toJson.
namespace orvella::records {

// fromJson(JsonView) of Record, read by Record::kFields.
template <typename Record> struct TableReader {
    static Record fromJson(JsonView json)
    {
        return readRecord<Record>(json, Record::kRecord, Record::kFields);
    }

    friend bool operator==(const TableReader&, const TableReader&) = default;
};

// fromJson(JsonView) and toJson() of Record, both by Record::kFields.
template <typename Record> struct TableRecord : TableReader<Record> {
    // Every member of the table under its key, in the table's order: null when empty, or left
    // out where its field says so (fieldWhenPresent, fieldWhenNotEmpty).
    Json toJson() const
    {
        return writeRecord(static_cast<const Record&>(*this), Record::kFields);
    }

    friend bool operator==(const TableRecord&, const TableRecord&) = default;
};

} // namespace orvella::records
