/*
 * Passes the reading and writing of the shelf list answer to the shared list helpers, adding no
 * rules of its own.
 */
#include "catalogue/models/shelf_list_model.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue {

ShelfListModel ShelfListModel::fromJson(const Json& json)
{
    return catalogue::records::readListAnswer<ShelfListModel>(json, "ShelfListModel");
}

Json ShelfListModel::toJson() const
{
    return catalogue::records::writeListAnswer(*this);
}

} // namespace orvella::catalogue
