#pragma once

#include "core/records/sales_transaction_model.h"
#include "core/session/business_information_model.h"

#include <QString>

#include <any>
#include <functional>
#include <optional>

class QWidget;

namespace orvella::pos {

// What the point-of-sale screen opens of other subsystems. The composition root fills them in;
// a button whose hook is unset is hidden.
struct PosScreenHooks
{
    // The on-screen invoice of a recorded sale ("View Invoice" of the success dialog).
    std::function<QWidget*(const sales::SalesTransactionModel& sale, const std::optional<BusinessInformationModel>& business)>
        viewInvoice;
    // Prints the sale's receipt ("Print (POS)"); context is the screen.
    std::function<void(QWidget* context, const sales::SalesTransactionModel& sale,
                       const std::optional<BusinessInformationModel>& business)>
        printSale;
    // The page of a named route with its arguments: "/AddProducts" with
    // products::AddProductArguments for a scanned code no product has, "/branch" for the branch
    // hub. Unset: the page is pushed by name on the screen's navigator when it knows the route.
    std::function<QWidget*(const QString& route, std::any arguments)> routePage;
};

} // namespace orvella::pos
