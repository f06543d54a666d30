/*
 * Maps a tax or tax group to and from JSON by two field tables with the member list handled
 * between them, so that keys are written in the order head, "sub_vat", tail.
 */
#include "tax/logic/vat_model.h"

#include "core/json/data_array.h"
#include "core/json/record_fields.h"

namespace orvella::tax {

namespace {
constexpr std::string_view kRecord = "VatModel";

// The members before and after the list of the group's rates ("sub_vat"), which is written
// only when there is one.
constexpr auto kHeadFields = std::tuple { records::field("id", &VatModel::id), records::field("name", &VatModel::name),
    records::field("business_id", &VatModel::businessId), records::field("rate", &VatModel::rate) };
constexpr auto kTailFields = std::tuple { records::field("status", &VatModel::status),
    records::field("created_at", &VatModel::createdAt), records::field("updated_at", &VatModel::updatedAt) };
} // namespace

VatModel VatModel::fromJson(const Json& json)
{
    VatModel vat = records::readRecord<VatModel>(json, kRecord, kHeadFields);
    // Null or absent gives no list and so a single tax; [] gives an empty list and still a group.
    vat.subVat = records::list<SubVat>(json, "sub_vat", kRecord);
    records::readFields(json, kRecord, vat, kTailFields);
    return vat;
}

Json VatModel::toJson() const
{
    Json json = records::writeRecord(*this, kHeadFields);
    // Tests for presence, not for members: an empty group writes "sub_vat": [] and reads back as a
    // group.
    if (subVat)
        json["sub_vat"] = records::writeList(*subVat);
    records::writeFields(json, *this, kTailFields);
    return json;
}

QList<VatModel> vatListFromJson(const Json& body)
{
    return strict::dataArray<VatModel>(body, "VAT list", "a list");
}

} // namespace orvella::tax
