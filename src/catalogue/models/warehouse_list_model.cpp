/*
 * Leaves the reading and writing of the warehouse list answer to the shared list helpers, with
 * this struct as their type argument.
 */
#include "catalogue/models/warehouse_list_model.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue {

WarehouseListModel WarehouseListModel::fromJson(const Json& json)
{
    return catalogue::records::readListAnswer<WarehouseListModel>(json, "WarehouseListModel");
}

Json WarehouseListModel::toJson() const
{
    return catalogue::records::writeListAnswer(*this);
}

} // namespace orvella::catalogue
