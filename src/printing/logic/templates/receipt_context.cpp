/*
 * Decides from the document language whether a receipt runs right to left.
 */
#include "printing/logic/templates/receipt_context.h"

#include "core/l10n/language_tables.h"

namespace orvella::printing {

bool ReceiptContext::isRtl() const
{
    return isRtlLanguage(documentLanguage);
}

} // namespace orvella::printing
