#include "catalogue/models/shelf_list_model.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr char kRecord[] = "ShelfListModel";
} // namespace

ShelfListModel ShelfListModel::fromJson(const Json& json)
{
    strict::requireObject(json, kRecord);
    ShelfListModel answer;
    answer.message = records::message(json, kRecord);
    answer.data = records::dataList<ShelfData>(json, kRecord);
    return answer;
}

Json ShelfListModel::toJson() const
{
    Json out = Json::object();
    out["message"] = records::write(message);
    if (data)
        out["data"] = records::writeList(*data);
    return out;
}

} // namespace orvella::catalogue
