#pragma once

#include "core/session/business_information_model.h"
#include "products/logic/product.h"
#include "products/logic/product_list_response.h"

#include <QList>

#include <functional>

class QWidget;

namespace orvella::products {

// What the stock screens reach of other subsystems, filled in by the composition root. A hook
// left empty hides its control.
struct StockScreenHooks {
    // Prints the stock ticket on the receipt printer ("Print Invoice"): the business record,
    // every product and the stock list answer; context is the calling screen.
    std::function<void(QWidget* context, const BusinessInformationModel& business,
        const QList<Product>& products, const ProductListResponse& answer)>
        printStockTicket;
};

} // namespace orvella::products
