#include "catalogue/logic/variation_data.h"

#include "catalogue/logic/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr char kRecord[] = "VariationData";
constexpr std::tuple kFields {
    records::field("id", &VariationData::id),
    records::field("name", &VariationData::name),
    records::field("status", &VariationData::status),
};
} // namespace

VariationData VariationData::fromJson(const Json& json)
{
    VariationData variation = records::readFields(json, kRecord, kFields);
    const auto it = json.find("values");
    if (it != json.end() && it->is_array()) {
        QStringList values;
        for (const Json& element : *it) {
            if (!element.is_string())
                strict::throwWrongKind("values", "a list of texts", element, kRecord);
            values.append(toQString(element.get_ref<const std::string&>()));
        }
        variation.values = std::move(values);
    }
    return variation;
}

} // namespace orvella::catalogue
