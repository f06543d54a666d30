/*
 * Stores the three arguments of a call at the same position in three lists, before a preset
 * failure is thrown.
 */
#include "core/platform/fakes/fake_html_to_pdf.h"

#include "core/platform/platform_error.h"

namespace orvella::fakes {

QCoro::Task<QByteArray> FakeHtmlToPdf::render(QString html, QPageLayout layout, QUrl allowedOrigin)
{
    documents.append(html);
    layouts.append(layout);
    origins.append(allowedOrigin);
    if (failure)
        throw PlatformError(*failure);
    co_return pdf;
}

} // namespace orvella::fakes
