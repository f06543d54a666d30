/*
 * Reads one variation with its list of value texts.
 */
#include "catalogue/models/variation_data.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue {

VariationData VariationData::fromJson(const Json& json)
{
    constexpr char record[] = "VariationData";
    strict::requireObject(json, record);
    VariationData variation;
    variation.id = records::number(json, "id", record);
    variation.name = records::text(json, "name", record);
    variation.status = records::number(json, "status", record);
    const auto it = json.find("values");
    // An absent key or a value that is not an array leaves the values absent, while an empty array
    // gives a present, empty list.
    if (it != json.end() && it->is_array()) {
        QStringList values;
        for (const Json& element : *it) {
            // The kind is checked before get_ref, which needs a string: ["S", "M"] gives two
            // values, but ["S", 4] fails the whole variation at the 4.
            if (!element.is_string())
                strict::throwWrongKind("values", "a list of texts", element, record);
            values.append(toQString(element.get_ref<const std::string&>()));
        }
        variation.values = std::move(values);
    }
    return variation;
}

} // namespace orvella::catalogue
