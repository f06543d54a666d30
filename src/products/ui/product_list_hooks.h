#pragma once

#include "products/logic/product.h"

#include <QCoroTask>
#include <QString>

#include <any>
#include <functional>

class QWidget;

namespace orvella::products {

// What the product screens reach of other subsystems and of the application's routes, filled
// in by the composition root. A hook left empty hides its control (routes open a page naming
// the route instead).
struct ProductScreenHooks {
    // A new page for a named route with its arguments ("/AddProducts" with AddProductArguments).
    std::function<QWidget*(const QString& route, const std::any& arguments)> routePage;
    // The barcode label generator, from the product list's options menu.
    std::function<QWidget*()> barcodeGenerator;
    // Opens the product field settings over context (the options menu's "Product Settings").
    std::function<void(QWidget* context)> productSettings;
    // Opens the purchase line sheet over context to edit one batch of product (its position in
    // the product's "stocks"); the sheet saves the batch and refreshes the product itself.
    std::function<void(QWidget* context, const Product& product, const Stock& batch, int position)> editBatch;
};

// Pushes the page of a named route on the navigator that holds from: by name when that
// navigator knows the route, else the hook's page, else a page that names the route
// ("productStandIn-<route>"). Completes with the route's result (empty without a navigator).
QCoro::Task<std::any> openProductRoute(
    QWidget* from, const ProductScreenHooks& hooks, QString route, std::any arguments);

} // namespace orvella::products
