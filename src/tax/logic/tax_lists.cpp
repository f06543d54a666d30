/*
 * Prepares the search text and sorts taxes into singles and groups in one pass, keeping their
 * order.
 */
#include "tax/logic/tax_lists.h"

namespace orvella::tax {

QString normalizedTaxQuery(const QString& typed)
{
    return typed.trimmed().toLower();
}

TaxLists splitTaxes(const QList<VatModel>& all, const QString& query)
{
    TaxLists lists;
    for (const VatModel& vat : all) {
        // The query must already be normalized: only the name is lower-cased here, so "VAT" would
        // match nothing.
        if (!query.isEmpty() && !vat.name.value_or(QString()).toLower().contains(query))
            continue;
        (vat.isGroup() ? lists.groups : lists.single).append(vat);
    }
    return lists;
}

} // namespace orvella::tax
