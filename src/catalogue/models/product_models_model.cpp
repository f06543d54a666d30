#include "catalogue/models/product_models_model.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue::product_models {

namespace {
constexpr char kRecord[] = "ProductModelsModel";
} // namespace

ProductModelsModel ProductModelsModel::fromJson(const Json& json)
{
    strict::requireObject(json, kRecord);
    ProductModelsModel answer;
    answer.message = records::message(json, kRecord);
    answer.data = records::dataList<Data>(json, kRecord);
    return answer;
}

Json ProductModelsModel::toJson() const
{
    Json out = Json::object();
    out["message"] = records::write(message);
    if (data)
        out["data"] = records::writeList(*data);
    return out;
}

} // namespace orvella::catalogue::product_models
