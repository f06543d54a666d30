/*
 * Reads the banner list from the "data" array of an answer.
 */
#include "home/logic/banner_model.h"

#include "core/json/data_array.h"

namespace orvella::home {

QList<Banner> bannersFromJson(const Json& json)
{
    return strict::dataArray<Banner>(json, "banners", "an array");
}

} // namespace orvella::home
