#pragma once

#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "printing/logic/engine/thermer_layout.h"
#include "printing/logic/engine/thermer_table.h"
#include "printing/logic/templates/receipt_template.h"
#include "products/logic/product.h"
#include "products/logic/product_list_response.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>

namespace orvella::printing {

// The stock list on the thermal printer: the shop header with who prints it, "STOCK LIST" with
// the date and time of printing, one row per product with its total stock and the purchase
// price of its last batch, the value of the whole stock and the footer.
class StockThermalInvoiceTemplate final : private ReceiptTemplate {
public:
    StockThermalInvoiceTemplate(BusinessInformationModel businessInformationModel,
        QList<products::Product> productList, products::ProductListResponse productListResponse, bool is58mm,
        bool isRtl, ReceiptContext context);

    QCoro::Task<ThermerLayout> layout() const;
    // Fails with "Failed to generate stock list." when the bitmap does not come out.
    QCoro::Task<QByteArray> templateBytes() const;

    QList<ThermerTableRow> buildProductRows() const;

private:
    BusinessInformationModel m_business;
    QList<products::Product> m_products;
    products::ProductListResponse m_response;
};

// Starts the stock list: the paper and the direction, the bytes; then, with products, the
// write and "Successfully Printed" (a failed write is shown); without any, "No Product Found"
// and nothing sent. Errors are passed on to the caller.
class StockThermalPrinterInvoice final {
public:
    static QCoro::Task<void> printStockTicket(BusinessInformationModel businessInformationModel,
        ReceiptContext context, PrintWriter write, QList<products::Product> productList,
        products::ProductListResponse productListResponse);
};

} // namespace orvella::printing
