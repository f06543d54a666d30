/*
 * Declares the ledger logging category for each source that logs.
 */
#pragma once

#include <QLoggingCategory>

namespace orvella::ledger {
Q_DECLARE_LOGGING_CATEGORY(lcLedger)
}
