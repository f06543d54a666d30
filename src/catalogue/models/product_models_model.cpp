/*
 * Hands both directions of the product model list answer to the shared list helpers, naming the
 * struct as the type to read or write.
 */
#include "catalogue/models/product_models_model.h"

#include "catalogue/models/record_reading.h"

namespace orvella::catalogue::product_models {

ProductModelsModel ProductModelsModel::fromJson(const Json& json)
{
    return catalogue::records::readListAnswer<ProductModelsModel>(json, "ProductModelsModel");
}

Json ProductModelsModel::toJson() const
{
    return catalogue::records::writeListAnswer(*this);
}

} // namespace orvella::catalogue::product_models
