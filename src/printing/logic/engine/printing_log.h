#pragma once

#include <QLoggingCategory>

namespace orvella::printing {

// The developer log of receipt generation and printing (category "orvella.printing").
Q_DECLARE_LOGGING_CATEGORY(lcPrinting)

} // namespace orvella::printing
