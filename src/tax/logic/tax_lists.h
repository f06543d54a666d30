#pragma once

#include "tax/logic/vat_model.h"

#include <QList>
#include <QString>

namespace orvella::tax {

// What the tax list screen shows of one list: the single taxes and the groups, each in the
// server's order and kept only when its name holds the query.
struct TaxLists
{
    QList<VatModel> single;
    QList<VatModel> groups;
};

// The query as the search stores it: trimmed and lower-cased.
QString normalizedTaxQuery(const QString& typed);

// Splits by kind (a record with a member list is a group) and filters by name: an empty
// query keeps everything; otherwise the lower-cased name (empty when null) must contain the
// query. Members' names are not searched.
TaxLists splitTaxes(const QList<VatModel>& all, const QString& query);

} // namespace orvella::tax
