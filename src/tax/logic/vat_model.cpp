#include "tax/logic/vat_model.h"

#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::tax {

namespace {
constexpr std::string_view kRecord = "VatModel";
} // namespace

VatModel VatModel::fromJson(const Json& json)
{
    strict::requireObject(json, kRecord);
    VatModel vat;
    vat.id = strict::jsonNumber(json, "id", kRecord);
    vat.name = strict::text(json, "name", kRecord);
    vat.businessId = strict::jsonNumber(json, "business_id", kRecord);
    vat.rate = strict::jsonNumber(json, "rate", kRecord);
    if (const Json* members = strict::array(json, "sub_vat", kRecord)) {
        QList<SubVat> list;
        list.reserve(qsizetype(members->size()));
        for (const Json& member : *members)
            list.append(SubVat::fromJson(member));
        vat.subVat = std::move(list);
    }
    vat.status = strict::boolean(json, "status", kRecord);
    vat.createdAt = strict::text(json, "created_at", kRecord);
    vat.updatedAt = strict::text(json, "updated_at", kRecord);
    return vat;
}

Json VatModel::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["name"] = records::write(name);
    json["business_id"] = records::write(businessId);
    json["rate"] = records::write(rate);
    if (subVat)
        json["sub_vat"] = records::writeList(*subVat);
    json["status"] = status ? Json(*status) : Json(nullptr);
    json["created_at"] = records::write(createdAt);
    json["updated_at"] = records::write(updatedAt);
    return json;
}

QList<VatModel> vatListFromJson(const Json& body)
{
    strict::requireObject(body, "VAT list");
    const Json* data = strict::member(body, "data", "VAT list");
    if (!data || !data->is_array())
        strict::throwWrongKind("data", "a list", data ? *data : Json(nullptr), "VAT list");
    QList<VatModel> list;
    list.reserve(qsizetype(data->size()));
    for (const Json& record : *data)
        list.append(VatModel::fromJson(record));
    return list;
}

} // namespace orvella::tax
