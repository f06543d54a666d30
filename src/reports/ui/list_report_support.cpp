#include "reports/ui/list_report_support.h"

#include "core/documents/format/number_format.h"
#include "core/navigation/navigator.h"
#include "core/session/session.h"

#include <QWidget>

namespace orvella::reports {

QString reportMoney(double value, bool addComma)
{
    return orvella::currency() + formatPointNumber(value, addComma);
}

void pushReportPage(QWidget* from, QWidget* page)
{
    if (!page)
        return;
    if (auto* navigator = navigation::Navigator::of(from))
        [[maybe_unused]] auto pushed = navigator->push(page);
    else
        delete page;
}

bool reportPrintingAvailable()
{
    return false;
}

QRect invoiceActionRect(const QRect& rect, int action, int count, int inset)
{
    const int size = 30;
    const int right = rect.right() - inset;
    const int top = rect.bottom() - 12 - size;
    return {right - (count - action) * (size + 6) + 6, top, size, size};
}

} // namespace orvella::reports
