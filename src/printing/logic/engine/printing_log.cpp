/*
 * Defines the category object behind lcPrinting, which the header only declares.
 */
#include "printing/logic/engine/printing_log.h"

namespace orvella::printing {

Q_LOGGING_CATEGORY(lcPrinting, "orvella.printing")

} // namespace orvella::printing
