#pragma once

#include "core/state/future_provider.h"
#include "home/logic/banner_model.h"
#include "home/logic/dashboard_overview_model.h"
#include "home/logic/todays_summary_model.h"

#include <QList>
#include <QString>

namespace orvella::home {

// The business overview per dashboard key (a period key or a range key, dashboardRangeKey()):
// every key read once keeps its figures while unwatched, until refreshed. All three are
// session data: signing out or into another account drops them, so the next business never
// sees the previous one's figures.
extern const state::FutureProviderFamily<DashboardOverviewModel, QString> dashboardInfoProvider;

// Today's figures, kept while unwatched until refreshed or dropped with the session.
extern const state::FutureProvider<TodaysSummaryModel> summaryInfoProvider;

// The promotional banners, kept the same way (fetched and refreshed; nothing shows them).
extern const state::FutureProvider<QList<Banner>> bannerProvider;

} // namespace orvella::home
