/*
 * Reads the variation list answer, giving each entry to VariationData::fromJson; a message of the
 * wrong kind fails the reading even though its text is dropped.
 */
#include "catalogue/models/variation_list_model.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr char kRecord[] = "VariationListModel";
} // namespace

VariationListModel VariationListModel::fromJson(const Json& json)
{
    strict::requireObject(json, kRecord);
    VariationListModel answer;
    records::message(json, kRecord); // checked, not kept
    answer.data = records::dataList<VariationData>(json, kRecord);
    return answer;
}

} // namespace orvella::catalogue
