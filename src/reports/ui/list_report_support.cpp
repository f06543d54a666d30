#include "reports/ui/list_report_support.h"

namespace orvella::reports {

ReportPdfAction invoicePdfAction(int button, ReportPdfAction pdf)
{
    return button == DownloadButton ? ReportPdfAction::Download
           : button == ShareButton  ? ReportPdfAction::Share
                                    : pdf;
}

} // namespace orvella::reports
