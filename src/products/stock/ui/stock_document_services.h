#pragma once

#include "core/documents/document_services.h"
#include "core/runtime/core_fwd.h"

#include <optional>

namespace orvella::products {

// The document flows' services as the running application publishes them: the documents
// folder, the file opener, the clock, the loading overlay's feedback and the share sheet.
// Nothing when one of the first four is missing.
std::optional<DocumentServices> stockDocumentServices(const AppContext& context);

} // namespace orvella::products
