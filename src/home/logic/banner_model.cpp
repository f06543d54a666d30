#include "home/logic/banner_model.h"

#include "core/json/strict.h"
#include "home/logic/json_write.h"

namespace orvella::home {

namespace {

constexpr std::string_view kBanner = "Banner";

} // namespace

Banner Banner::fromJson(const Json& json)
{
    strict::requireObject(json, kBanner);
    Banner banner;
    banner.id = strict::jsonNumber(json, "id", kBanner);
    banner.imageUrl = strict::text(json, "imageUrl", kBanner);
    banner.status = strict::jsonNumber(json, "status", kBanner);
    banner.createdAt = strict::text(json, "created_at", kBanner);
    banner.updatedAt = strict::text(json, "updated_at", kBanner);
    return banner;
}

Json Banner::toJson() const
{
    Json json = Json::object();
    json["id"] = json_write::number(id);
    json["imageUrl"] = json_write::text(imageUrl);
    json["status"] = json_write::number(status);
    json["created_at"] = json_write::text(createdAt);
    json["updated_at"] = json_write::text(updatedAt);
    return json;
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
