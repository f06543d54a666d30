#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"

#include <QString>

#include <optional>

// The small records of a purchase's header: its tax, supplier, the user who recorded it, its
// branch and payment type. They are the purchase's own records; the sale, the party list and
// the business have theirs elsewhere.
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

// Who recorded the purchase; the role "shop-owner" marks the owner.
struct User {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<QString> role;

    static User fromJson(JsonView json);
    // "id", "name", "role".
    Json toJson() const;

    friend bool operator==(const User&, const User&) = default;
};

struct Branch {
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<QString> phone;
    std::optional<QString> address;

    static Branch fromJson(JsonView json);

    friend bool operator==(const Branch&, const Branch&) = default;
};

struct PaymentType {
    std::optional<JsonNumber> id;
    std::optional<QString> name;

    static PaymentType fromJson(JsonView json);

    friend bool operator==(const PaymentType&, const PaymentType&) = default;
};

} // namespace orvella::purchases
