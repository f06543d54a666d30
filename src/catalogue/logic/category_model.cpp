/*
 * Converts a category to and from JSON with the shared named-record helpers, driven by one key
 * table for both directions, so a changed key applies to reading and writing alike.
 */
#include "catalogue/logic/category_model.h"

#include "catalogue/logic/record_reading.h"

namespace orvella::catalogue {

namespace {
constexpr records::NamedKeys kKeys { "CategoryModel", "categoryName" };
} // namespace

CategoryModel CategoryModel::fromJson(const Json& json)
{
    return records::readNamed(json, &CategoryModel::categoryName, kKeys);
}

Json CategoryModel::toJson() const
{
    return records::writeNamed(*this, &CategoryModel::categoryName, kKeys);
}

} // namespace orvella::catalogue
