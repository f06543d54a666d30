#include "home/logic/banner_model.h"

#include "core/json/record_fields.h"

namespace orvella::home {

namespace {

constexpr std::string_view kBanner = "Banner";

constexpr auto kBannerFields = std::tuple { records::field("id", &Banner::id),
    records::field("imageUrl", &Banner::imageUrl), records::field("status", &Banner::status),
    records::field("created_at", &Banner::createdAt), records::field("updated_at", &Banner::updatedAt) };

} // namespace

Banner Banner::fromJson(const Json& json)
{
    return records::readRecord<Banner>(json, kBanner, kBannerFields);
}

Json Banner::toJson() const
{
    return records::writeRecord(*this, kBannerFields);
}

QList<Banner> bannersFromJson(const Json& json)
{
    strict::requireObject(json, "banners");
    const Json* data = strict::member(json, "data", "banners");
    if (!data || !data->is_array())
        strict::throwWrongKind("data", "an array", data ? *data : Json(nullptr), "banners");
    QList<Banner> banners;
    banners.reserve(qsizetype(data->size()));
    for (const Json& element : *data)
        banners.append(Banner::fromJson(element));
    return banners;
}

} // namespace orvella::home
