/*
 * Defines the providers that fetch the dashboard overview, today's summary and the banners. Each
 * computation takes the session from sessionContextProvider, starts a repository call with it and
 * awaits the result. Nothing here catches exceptions, so one rethrown by an awaited task leaves
 * the computation.
 */
#include "home/logic/home_providers.h"

#include "core/session/session_context.h"
#include "core/session/session_providers.h"
#include "core/state/ref.h"
#include "home/logic/dashboard_repository.h"

#include <QDate>

namespace orvella::home {

// The lambda captures nothing, so the suspended coroutine depends on no captured state.
const state::FutureProviderFamily<DashboardOverviewModel, QString> dashboardInfoProvider{
    [](state::Ref& ref, const QString& key) -> QCoro::Task<DashboardOverviewModel> {
        SessionContext& session = ref.read(sessionContextProvider).context();
        auto task = dashboardRepository().dashboardData(session, key);
        DashboardOverviewModel model = co_await std::move(task);
        co_return model;
    },
    state::Lifetime::KeepAlive, state::Scope::Branch};

const state::FutureProvider<TodaysSummaryModel> summaryInfoProvider{
    [](state::Ref& ref) -> QCoro::Task<TodaysSummaryModel> {
        SessionContext& session = ref.read(sessionContextProvider).context();
        // The day is the local date at the moment the computation runs; a later day is asked for
        // only when it runs again.
        auto task = dashboardRepository().fetchTodaySummaryData(session, QDate::currentDate());
        TodaysSummaryModel model = co_await std::move(task);
        co_return model;
    },
    state::Lifetime::KeepAlive, state::Scope::Branch};

const state::FutureProvider<QList<Banner>> bannerProvider{
    [](state::Ref& ref) -> QCoro::Task<QList<Banner>> {
        SessionContext& session = ref.read(sessionContextProvider).context();
        auto task = imageRepo().fetchAllIBanners(session);
        QList<Banner> banners = co_await std::move(task);
        co_return banners;
    },
    state::Lifetime::KeepAlive, state::Scope::Branch};

} // namespace orvella::home
