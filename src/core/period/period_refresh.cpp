/*
 * Defines the log category where refreshFiltered() reports failures it keeps from callers.
 */
#include "core/period/period_refresh.h"

namespace orvella {

Q_LOGGING_CATEGORY(lcPeriod, "period")

} // namespace orvella
