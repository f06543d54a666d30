/*
 * Defines the logging category once for the files that use it.
 */
#include "products/logic/products_log.h"

namespace orvella::products {

Q_LOGGING_CATEGORY(lcProducts, "orvella.products")

} // namespace orvella::products
