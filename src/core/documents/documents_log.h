#pragma once

#include <QLoggingCategory>

namespace orvella {

// The developer log of the document flows (category "orvella.documents", info level).
Q_DECLARE_LOGGING_CATEGORY(lcDocuments)

} // namespace orvella
