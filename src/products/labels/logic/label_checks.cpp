/*
 * Decides whether labels may be built: permission first, then an empty selection, then the
 * quantities, so an earlier problem hides the later ones.
 */
#include "products/labels/logic/label_checks.h"

namespace orvella::products::labels {

std::optional<LabelProblem> checkLabelRequest(bool mayCreateBarcodes, const QList<SelectedProduct>& rows)
{
    if (!mayCreateBarcodes)
        return LabelProblem::NoPermission;
    if (rows.isEmpty())
        return LabelProblem::NoRows;
    for (const SelectedProduct& row : rows)
        if (!(row.quantity >= 1))
            return LabelProblem::BadQuantity;
    return std::nullopt;
}

} // namespace orvella::products::labels
