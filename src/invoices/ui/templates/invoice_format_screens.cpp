/*
 * Builds the invoice format view for an optional sale and, when asked, pushes it as a route on the
 * root navigator.
 */
#include "invoices/ui/templates/invoice_format_screens.h"

#include "core/navigation/navigator.h"
#include "core/runtime/app_context.h"
#include "invoices/ui/templates/invoice_format_view.h"

namespace orvella::invoices {

QWidget* makeInvoiceFormat(AppContext& context, std::optional<qint64> saleId, std::optional<QString> invoiceNumber,
                           QWidget* parent)
{
    return new InvoiceFormatView(context, saleId, std::move(invoiceNumber), parent);
}

void showInvoiceFormat(AppContext& context, std::optional<qint64> saleId, std::optional<QString> invoiceNumber)
{
    // With no root navigator the call ends before a view is built, so no parentless widget is left
    // behind.
    if (!context.rootNavigator)
        return;
    navigation::RouteSettings settings;
    settings.name = QString::fromLatin1(kInvoiceFormatsRoute);
    context.rootNavigator->push(makeInvoiceFormat(context, saleId, std::move(invoiceNumber)), settings);
}

} // namespace orvella::invoices
