#pragma once

#include "core/json/json.h"

#include <QList>
#include <QString>

namespace orvella::sales {

// A return as it is sent: the invoice, how many pieces of each of its lines go back, and how the
// money is paid back.
struct ReturnDataModel {
    QString invoiceId; // the sale's or purchase's id as decimal text
    // One quantity per invoice line, in the invoice's order, 0 for a line that is not returned:
    // the server takes the position as the line, so every line has its place.
    QList<double> returnQty;
    QList<Json> payments; // PaymentEntry::toJson rows

    // {"sale_id" (or "purchase_id"): invoiceId, "return_qty": the quantities as plain decimal
    // texts ("2", "1.5", "0"), "payments": the rows}.
    Json toJson(bool purchase = false) const;
};

} // namespace orvella::sales
