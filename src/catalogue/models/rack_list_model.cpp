/*
 * Reads the rack list answer, passing each entry of the list to RackData::fromJson, so one entry
 * that cannot be read fails the whole answer.
 */
#include "catalogue/models/rack_list_model.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr char kRecord[] = "RackListModel";
} // namespace

RackListModel RackListModel::fromJson(const Json& json)
{
    strict::requireObject(json, kRecord);
    RackListModel answer;
    records::message(json, kRecord); // checked, not kept
    answer.data = records::dataList<RackData>(json, kRecord);
    return answer;
}

} // namespace orvella::catalogue
