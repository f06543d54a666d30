#pragma once

#include "core/report/ui/report_list_support.h"
#include "reports/ui/report_hooks.h"

// What the list reports of this folder share beyond the report pattern's list pieces.
namespace orvella::reports {

// What a Download or Share button asks of the invoice PDF; pdf for the PDF button.
ReportPdfAction invoicePdfAction(int button, ReportPdfAction pdf);

// Pushes page, the invoice a hook made, on the navigator that holds from; without one the
// placeholder named title.
void pushInvoicePage(QWidget* from, const ReportHooks& hooks, QWidget* page,
                     const QString& title = QStringLiteral("Invoice"));

} // namespace orvella::reports
