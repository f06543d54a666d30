#pragma once

#include "core/records/purchase_transaction.h"
#include "core/records/sales_transaction_model.h"
#include "core/runtime/core_fwd.h"
#include "core/session/business_information_model.h"
#include "products/logic/product.h"

#include <any>
#include <functional>
#include <optional>

class QWidget;

namespace orvella::sales {

// What the sale invoice PDF is made for: opened, saved with "Downloading...", or shared.
enum class SalePdfAction { Open, Download, Share };

// The screens and services of other subsystems that the sales screens open. The composition root
// fills them in; while one is empty its control is hidden (or, where the screen needs it, a page
// that names the missing screen opens).
struct SalesScreenHooks {
    // Home, which replaces the whole page stack of navigator: the back action of the sales list
    // and Cancel of the edit-sale screen. Empty: the page is simply closed.
    std::function<QWidget*(navigation::Navigator* navigator)> home;
    // The sale invoice on screen (the card's tap and "Print Invoice").
    std::function<QWidget*(const SalesTransactionModel& sale, const BusinessInformationModel& business)> invoiceDetails;
    // The sale invoice PDF ("PDF Invoice", "Download", "Share").
    std::function<void(QWidget* context, const SalesTransactionModel& sale, const BusinessInformationModel& business,
        SalePdfAction action)>
        pdfInvoice;
    // The sale invoice spreadsheet ("Excel").
    std::function<void(QWidget* context, const SalesTransactionModel& sale, const BusinessInformationModel& business)>
        excelInvoice;
    // Replaces the receipt printer service by a new, unconnected one (the sales list's refresh),
    // so that the next print asks for the printer again.
    std::function<void(state::ProviderContainer& container)> resetPrinter;
    // The page of a named route with its arguments (the product picker opens "/AddProducts" with
    // products::AddProductArguments for a scanned code no product has). Empty: the route is
    // pushed on the page's own navigator when it knows it, else a page names it.
    std::function<QWidget*(const QString& route, std::any arguments)> routePage;
    // The batch popup of a product with batches (the product picker of the edit-sale screen):
    // lets the user choose quantities per batch at the price of customerType and adds them to
    // the sale cart; after adding it calls closePicker, which closes the picker page under it.
    std::function<void(QWidget* context, const products::Product& product, const std::optional<QString>& customerType,
        std::function<void()> closePicker)>
        showAddItemPopup;
};

// The sales list ("/Sales List", the sidebar's "Sales History").
QWidget* makeSalesList(AppContext& context, SalesScreenHooks hooks = {}, QWidget* parent = nullptr);
// The edit-sale screen for a stored sale. It fills the sale cart from the sale: give it a new,
// empty cart (refresh sales::cartNotifier first), as the sale rows do.
QWidget* makeAddSales(
    AppContext& context, const SalesTransactionModel& sale, SalesScreenHooks hooks = {}, QWidget* parent = nullptr);
// One sale card; returnAmount (the sales-return report) replaces its paid or due figure.
QWidget* makeSaleRow(AppContext& context, const SalesTransactionModel& sale, const BusinessInformationModel& business,
    SalesScreenHooks hooks = {}, std::optional<double> returnAmount = std::nullopt, QWidget* parent = nullptr);
// The return screen of a sale or of a purchase; push it as a page. It closes itself after an
// accepted return (the purchase list is refreshed through sales::returnRefreshHooksProvider).
QWidget* makeInvoiceReturn(AppContext& context, const SalesTransactionModel& sale, QWidget* parent = nullptr);
QWidget* makeInvoiceReturn(
    AppContext& context, const purchases::PurchaseTransaction& purchase, QWidget* parent = nullptr);

// A page that names a screen this build does not have yet (object name "salesStandIn-<title>").
QWidget* salesStandInPage(const QString& title);

} // namespace orvella::sales
