#pragma once

#include "core/report/report_document.h"
#include "products/logic/product.h"

#include <QList>

namespace orvella::reports {

// The five products that sold the most units ("sale_details_sum_quantities", absent counting
// 0), best first; no product is left out, so unsold ones fill a short ranking. Equal
// quantities keep the list's order; the sales amount plays no part.
QList<products::Product> topFiveProducts(const QList<products::Product>& products);

// "Top 5 Product Report": the ranked products with their quantity and amount as sent (empty
// cells when absent) and the amount total with two decimals.
ReportPdfSpec topFiveProductPdfSpec(const QList<products::Product>& ranked);

} // namespace orvella::reports
