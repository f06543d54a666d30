/*
 * Maps the download and share buttons to their PDF actions, leaving other buttons with the action
 * passed in, and opens a placeholder when the invoice page is null.
 */
#include "reports/ui/list_report_support.h"

namespace orvella::reports {

ReportPdfAction invoicePdfAction(int button, ReportPdfAction pdf)
{
    return button == DownloadButton ? ReportPdfAction::Download
           : button == ShareButton  ? ReportPdfAction::Share
                                    : pdf;
}

void pushInvoicePage(QWidget* from, const ReportHooks& hooks, QWidget* page, const QString& title)
{
    pushReportPage(from, page ? page : reportPlaceholder(hooks, title));
}

} // namespace orvella::reports
