#pragma once

#include "products/labels/logic/selected_product.h"

#include <QList>

#include <optional>

namespace orvella::products::labels {

// Why the generator will not build labels, in the order it checks.
enum class LabelProblem {
    NoPermission, // the user lacks "barcodes.create"
    NoRows,       // no product picked
    BadQuantity,  // a row asks for fewer than 1 label
};

// The first problem with building labels of rows, or none.
std::optional<LabelProblem> checkLabelRequest(bool mayCreateBarcodes, const QList<SelectedProduct>& rows);

// Above this many labels in one document the generator asks before it builds them.
inline constexpr qint64 kLabelsWithoutAsking = 1000;

inline bool asksBeforeBuilding(qint64 labels)
{
    return labels > kLabelsWithoutAsking;
}

} // namespace orvella::products::labels
