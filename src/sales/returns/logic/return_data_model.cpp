/*
 * Builds the JSON body of a return request; a purchase differs from a sale only in the key its id
 * goes under.
 */
#include "sales/returns/logic/return_data_model.h"

#include "sales/returns/logic/return_lines.h"

namespace orvella::sales {

Json ReturnDataModel::toJson(bool purchase) const
{
    Json json = Json::object();
    json[purchase ? "purchase_id" : "sale_id"] = fromQString(invoiceId);
    Json quantities = Json::array();
    // A zero is written too, since skipping it would move later quantities onto the wrong lines.
    for (const double quantity : returnQty)
        quantities.push_back(fromQString(plainQuantityText(quantity)));
    json["return_qty"] = std::move(quantities);
    Json rows = Json::array();
    for (const Json& payment : payments)
        rows.push_back(payment);
    json["payments"] = std::move(rows);
    return json;
}

} // namespace orvella::sales
