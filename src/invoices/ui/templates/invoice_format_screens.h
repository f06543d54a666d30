#pragma once

#include "core/runtime/core_fwd.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;

namespace orvella::invoices {

// The route name the format screen is pushed under (the shell shows it as its title).
inline constexpr char kInvoiceFormatsRoute[] = "Invoice Formats";

// The invoice format screen: the server's invoice templates for one sale (or, without a sale,
// only their previews and the business default), its public link, "Set as Default", and
// Print, Share and Copy of the sale's invoice. Without a sale the three sale actions are hidden.
QWidget* makeInvoiceFormat(AppContext& context, std::optional<qint64> saleId,
                           std::optional<QString> invoiceNumber = std::nullopt, QWidget* parent = nullptr);

// Pushes the format screen onto the root navigator under kInvoiceFormatsRoute.
void showInvoiceFormat(AppContext& context, std::optional<qint64> saleId,
                       std::optional<QString> invoiceNumber = std::nullopt);

} // namespace orvella::invoices
