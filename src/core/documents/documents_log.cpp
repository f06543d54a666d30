/*
 * Defines, once for the program, the logging category its header declares.
 */
#include "core/documents/documents_log.h"

namespace orvella {

Q_LOGGING_CATEGORY(lcDocuments, "orvella.documents")

} // namespace orvella
