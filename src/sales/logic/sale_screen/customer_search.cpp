/*
 * Gives the letter for a party's avatar, treating a blank name as missing.
 */
#include "sales/logic/sale_screen/customer_search.h"

namespace orvella::sales {

QString customerInitial(const parties::Party& party)
{
    const QString name = party.name.value_or(QString()).trimmed();
    return name.isEmpty() ? QStringLiteral("C") : name.left(1).toUpper();
}

} // namespace orvella::sales
