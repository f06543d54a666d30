#pragma once

#include "core/report/report_document.h"
#include "reports/logic/loss_profit_model.h"

#include <QDateTime>

#include <optional>

namespace orvella::reports {

// The "Profit & Loss" document as a layout of the report document frame: the income and
// expense rows paired side by side (as many rows as the longer list, the shorter side empty),
// the totals band, the net profit line and the three boxes. The period line is the screen's
// dates.
ReportPdfSpec lossProfitPdfSpec(const LossProfitModel& model, const std::optional<QDateTime>& start,
                                const std::optional<QDateTime>& end);

// Whether the report has anything to export (an income or an expense row).
bool lossProfitHasRows(const LossProfitModel& model);

} // namespace orvella::reports
