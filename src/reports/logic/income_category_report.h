#pragma once

#include "cash_bank/logic/entries/entry_records.h"
#include "core/report/report_document.h"

#include <QList>
#include <QString>

// The income category report: the search and the document of every category.
namespace orvella::reports {

// The categories whose name, lower-cased (absent: empty), contains query lower-cased; every
// category for an empty query. Indexes into categories, in order.
QList<qsizetype> searchIncomeCategories(const QList<cash_bank::IncomeCategory>& categories, const QString& query);

// "Income Categories Report": SL, Category Name, Category Description (1 : 2 : 2, centred), one
// row per category numbered from 1, empty cells for a missing name or description; no period
// line and no totals band.
ReportPdfSpec incomeCategoryPdfSpec(const QList<cash_bank::IncomeCategory>& categories);

} // namespace orvella::reports
