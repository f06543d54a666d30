#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/record_refs.h"
#include "core/records/table_record.h"

#include <QString>

#include <optional>

// The small records of a purchase's header: its tax, supplier, the user who recorded it, its
// branch and payment type. The user and the branch are the ones a sale carries too
// (record_refs.h); the others are the purchase's own, as the party list and the business have
// theirs elsewhere.
//
// Every reader in the purchase family is strict: numbers only as JSON numbers (numeric text
// fails), texts only as strings, flags only as true or false. A member of another kind throws
// JsonError (WrongKind) and fails the whole purchase.
namespace orvella::purchases {

// The tax of the whole invoice.
struct PurchaseVat : records::TableReader<PurchaseVat> {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<JsonNumber> rate; // percent

    static constexpr std::string_view kRecord = "PurchaseVat";
    static constexpr auto kFields = std::tuple { records::field("id", &PurchaseVat::id),
        records::field("name", &PurchaseVat::name), records::field("rate", &PurchaseVat::rate) };

    friend bool operator==(const PurchaseVat&, const PurchaseVat&) = default;
};

// The supplier as a purchase carries it.
struct Party : records::TableReader<Party> {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> type;
    std::optional<QString> address;

    static constexpr std::string_view kRecord = "Party";
    static constexpr auto kFields = std::tuple { records::field("id", &Party::id),
        records::field("name", &Party::name), records::field("email", &Party::email),
        records::field("phone", &Party::phone), records::field("type", &Party::type),
        records::field("address", &Party::address) };
    // "id", "name", "email", "address", "phone", "type".
    Json toJson() const;

    friend bool operator==(const Party&, const Party&) = default;
};

// Who recorded the purchase, and its branch.
using User = records::UserRecord;
using Branch = records::BranchRecord;

struct PaymentType : records::TableReader<PaymentType> {
    std::optional<JsonNumber> id;
    std::optional<QString> name;

    static constexpr std::string_view kRecord = "PaymentType";
    static constexpr auto kFields
        = std::tuple { records::field("id", &PaymentType::id), records::field("name", &PaymentType::name) };

    friend bool operator==(const PaymentType&, const PaymentType&) = default;
};

} // namespace orvella::purchases
