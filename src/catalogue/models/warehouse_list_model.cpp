#include "catalogue/models/warehouse_list_model.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr char kRecord[] = "WarehouseListModel";
} // namespace

WarehouseListModel WarehouseListModel::fromJson(const Json& json)
{
    strict::requireObject(json, kRecord);
    WarehouseListModel answer;
    answer.message = records::message(json, kRecord);
    answer.data = records::dataList<WarehouseData>(json, kRecord);
    return answer;
}

Json WarehouseListModel::toJson() const
{
    Json out = Json::object();
    out["message"] = records::write(message);
    if (data)
        out["data"] = records::writeList(*data);
    return out;
}

} // namespace orvella::catalogue
