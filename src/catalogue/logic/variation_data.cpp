/*
 * Reads a variation in two steps: the plain members through kFields, then "values" by hand, since
 * a wrong kind is let pass for the list itself but not for its elements.
 */
#include "catalogue/logic/variation_data.h"

#include "core/json/record_fields.h"

namespace orvella::catalogue {

namespace {
constexpr char kRecord[] = "VariationData";
constexpr std::tuple kFields {
    orvella::records::field("id", &VariationData::id),
    orvella::records::field("name", &VariationData::name),
    orvella::records::field("status", &VariationData::status),
};
} // namespace

VariationData VariationData::fromJson(const Json& json)
{
    VariationData variation = orvella::records::readRecord<VariationData>(json, kRecord, kFields);
    const auto it = json.find("values");
    // "S,M" as one text leaves values absent; [] gives a list that is present but empty.
    if (it != json.end() && it->is_array()) {
        QStringList values;
        for (const Json& element : *it) {
            // ["S", 3] fails the whole reading at the 3.
            if (!element.is_string())
                strict::throwWrongKind("values", "a list of texts", element, kRecord);
            values.append(toQString(element.get_ref<const std::string&>()));
        }
        variation.values = std::move(values);
    }
    return variation;
}

} // namespace orvella::catalogue
