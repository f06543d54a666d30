#include "home/logic/banner_model.h"

#include "core/json/record_fields.h"

namespace orvella::home {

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
