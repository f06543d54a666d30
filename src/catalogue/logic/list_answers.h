#pragma once

#include "catalogue/logic/product_model_data.h"
#include "catalogue/logic/rack_data.h"
#include "catalogue/logic/record_reading.h"
#include "catalogue/logic/shelf_data.h"
#include "catalogue/logic/variation_data.h"
#include "catalogue/logic/warehouse_data.h"
#include "core/json/json.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

namespace orvella::catalogue {

// The name a list answer gives in the message of a failed reading ("RackListModel").
template <std::size_t N> struct ListAnswerName {
    constexpr ListAnswerName(const char (&text)[N]) { std::copy_n(text, N, chars); }
    constexpr std::string_view view() const { return std::string_view(chars, N - 1); }
    char chars[N] {};
};

// The answer of a catalogue list GET. The body must be an object; "message" must be a text or
// absent; "data" absent or null leaves the list absent (not empty), a list gives one element
// per entry in order, another kind fails the reading.
template <typename Element, ListAnswerName Name> struct ListAnswer {
    std::optional<QString> message;
    std::optional<QList<Element>> data;

    static ListAnswer fromJson(const Json& json) { return records::readListAnswer<ListAnswer>(json, Name.view()); }
    // "message", then "data" only when the list is present.
    Json toJson() const { return records::writeListAnswer(*this); }
};

// GET "/racks".
using RackListModel = ListAnswer<RackData, "RackListModel">;
// GET "/shelfs".
using ShelfListModel = ListAnswer<ShelfData, "ShelfListModel">;
// GET "/variations".
using VariationListModel = ListAnswer<VariationData, "VariationListModel">;
// GET "/warehouses".
using WarehouseListModel = ListAnswer<WarehouseData, "WarehouseListModel">;

namespace product_models {
// GET "/product-models".
using ProductModelsModel = ListAnswer<Data, "ProductModelsModel">;
} // namespace product_models

} // namespace orvella::catalogue
