/*
 * Defines the category "ledger" that the ledger code logs under.
 */
#include "ledger/logic/ledger_log.h"

namespace orvella::ledger {
Q_LOGGING_CATEGORY(lcLedger, "ledger")
}
