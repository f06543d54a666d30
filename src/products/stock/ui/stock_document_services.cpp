/*
 * Looks up the document services by channel name in the application context and bundles them for
 * the PDF and spreadsheet exports.
 */
#include "products/stock/ui/stock_document_services.h"

#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/platform/file_opener.h"
#include "core/platform/share_service.h"
#include "core/platform/standard_paths.h"
#include "core/runtime/app_context.h"

namespace orvella::products {

std::optional<DocumentServices> stockDocumentServices(const AppContext& context)
{
    auto* paths = context.service<StandardPaths>(QString::fromLatin1(channels::standardPaths));
    auto* opener = context.service<FileOpener>(QString::fromLatin1(channels::fileOpener));
    auto* clock = context.service<Clock>(QString::fromLatin1(channels::clock));
    // These four are dereferenced below, so they must be tested first.
    if (!paths || !opener || !clock || !context.documentFeedback)
        return std::nullopt;
    DocumentServices services { *paths, *opener, *clock, *context.documentFeedback };
    // Looked up after the test, so a missing share service does not hold back the other four.
    services.share = context.service<ShareService>(QString::fromLatin1(channels::share));
    return services;
}

} // namespace orvella::products
