#pragma once

#include "core/runtime/core_fwd.h"
#include "home/logic/banner_model.h"
#include "home/logic/dashboard_overview_model.h"
#include "home/logic/todays_summary_model.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

namespace orvella::home {

// The figures the home screen and the dashboard show, read through the read client (one new
// client per call). Holds nothing: the providers share dashboardRepository(). Every failure
// (a status other than 200, no answer, a body of the wrong shape or kind) throws ApiError whose
// message is "Exception: " followed by what went wrong, which is what the screens show.
class DashboardRepository final
{
public:
    // GET "/dashboard?<dashboardQuery(key)>". Other than 200: "Failed to fetch business data "
    // and the status.
    QCoro::Task<DashboardOverviewModel> dashboardData(ClientSession& session, QString key) const;

    // GET "/summary?date=<today as yyyy-MM-dd>". Other than 200: "Failed to fetch business data".
    QCoro::Task<TodaysSummaryModel> fetchTodaySummaryData(ClientSession& session, QDate today) const;

    static constexpr char kDashboardFailed[] = "Failed to fetch business data ";
    static constexpr char kSummaryFailed[] = "Failed to fetch business data";
};

// The banners (GET "/banners"). Other than 200: "Failed to fetch Users"; a "data" that is not
// an array fails as well.
class BannerRepo final
{
public:
    QCoro::Task<QList<Banner>> fetchAllIBanners(ClientSession& session) const;

    static constexpr char kBannersFailed[] = "Failed to fetch Users";
};

// The process-wide repositories, created at first use.
const DashboardRepository& dashboardRepository();
const BannerRepo& imageRepo();

} // namespace orvella::home
