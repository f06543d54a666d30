#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/record_refs.h"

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
struct PurchaseVat {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<JsonNumber> rate; // percent

    static PurchaseVat fromJson(JsonView json);

    friend bool operator==(const PurchaseVat&, const PurchaseVat&) = default;
};

// The supplier as a purchase carries it.
struct Party {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> type;
    std::optional<QString> address;

    static Party fromJson(JsonView json);
    // "id", "name", "email", "address", "phone", "type".
    Json toJson() const;

    friend bool operator==(const Party&, const Party&) = default;
};

// Who recorded the purchase, and its branch.
using User = records::UserRecord;
using Branch = records::BranchRecord;

struct PaymentType {
    std::optional<JsonNumber> id;
    std::optional<QString> name;

    static PaymentType fromJson(JsonView json);

    friend bool operator==(const PaymentType&, const PaymentType&) = default;
};

} // namespace orvella::purchases
