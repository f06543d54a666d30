#pragma once

#include "core/json/json.h"
#include "core/json/json_number.h"
#include "tax/logic/sub_vat.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvella::tax {

// One VAT or tax rate, or a tax group of single rates. A record whose member list is present
// (even empty) is a group; its rate is the total the server reports, never computed here.
struct VatModel
{
    std::optional<JsonNumber> id;
    std::optional<QString> name;
    std::optional<JsonNumber> businessId;
    std::optional<JsonNumber> rate;
    std::optional<QList<SubVat>> subVat;
    std::optional<bool> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    // Strict: numbers must be JSON numbers (a rate sent as "5" fails), "status" a boolean,
    // texts strings, "sub_vat" a list of objects; null or absent leaves a field empty.
    // Throws JsonError naming the member otherwise.
    static VatModel fromJson(const Json& json);
    // Keys "id", "name", "business_id", "rate", "sub_vat" (only for a group), "status",
    // "created_at", "updated_at", in this order, nulls included.
    Json toJson() const;

    bool isGroup() const { return subVat.has_value(); }

    friend bool operator==(const VatModel&, const VatModel&) = default;
};

// The list answer of "/vats": {"data": [...]} in the server's order. Throws JsonError when
// the body is not an object with a list under "data" or a record is malformed.
QList<VatModel> vatListFromJson(const Json& body);

} // namespace orvella::tax
