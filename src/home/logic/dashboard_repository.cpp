/*
 * Fetches the dashboard figures, the day's summary and the banners over HTTP. Each public method
 * builds its address, a text for a refused status and a decoder, then awaits fetch(), which does
 * the sending, checking and decoding for all three. Failures of transport, status and JSON are
 * turned into one error type there, so callers have a single kind to catch for them.
 */
#include "home/logic/dashboard_repository.h"

#include "core/json/json_error.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/client_session.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"
#include "core/net/url_query.h"
#include "home/logic/dashboard_period.h"

#include <QLoggingCategory>

#include <functional>

namespace orvella::home {

namespace {

Q_LOGGING_CATEGORY(lcDashboard, "DashboardRepository")

QString exceptionText(const QString& message)
{
    return QStringLiteral("Exception: ") + message;
}

// Sends GET url and decodes a 200 answer with decode. Every failure leaves as ApiError with
// the text the screens show: "Exception: " and refused (given the status) for another status,
// "Exception: " and the cause for a failed transport or decoding.
template<typename T>
QCoro::Task<T> fetch(ClientSession& session, QString url, std::function<QString(int)> refused,
                     std::function<T(const Json&)> decode, const char* what)
{
    // Declared outside the try block because the status and the body are still needed after the
    // client is gone.
    HttpResponse response;
    try {
        // Both clients live in the coroutine's frame, so they last across the co_await. The
        // session is held by reference only and must outlive the task.
        HttpClient http;
        CustomHttpClientGet client(http, session);
        response = co_await client.get(url);
    } catch (const ApiError& e) {
        // The status of the failed call is passed on unchanged; only the text gains its prefix.
        throw ApiError(exceptionText(e.message()), e.status());
    }
    // The status only: the bodies carry the business's figures.
    if (response.statusCode != 200) {
        qCDebug(lcDashboard).noquote() << "DEBUG:" << what << "fetch FAILED. Status:" << response.statusCode;
        // Thrown outside both try blocks, so the handlers do not catch it and the prefix is added
        // just once.
        throw ApiError(exceptionText(refused(response.statusCode)), response.statusCode);
    }
    try {
        // Parsing and decoding share one handler, so malformed JSON and a wrong shape fail alike.
        // The error then carries status 200, which means a caller cannot tell success from the
        // status alone.
        T value = decode(parseJson(response.bodyBytes));
        qCDebug(lcDashboard).noquote() << "DEBUG:" << what << "fetch successful";
        co_return value;
    } catch (const JsonError& e) {
        throw ApiError(exceptionText(e.message()), response.statusCode);
    }
}

} // namespace

QCoro::Task<DashboardOverviewModel> DashboardRepository::dashboardData(ClientSession& session, QString key) const
{
    const QString url = APIConfig::url() + QStringLiteral("/dashboard?") + dashboardQuery(key);
    // A status of 500 ends up on screen as "Exception: Failed to fetch business data 500"; the
    // constant's trailing space separates the two.
    std::function<QString(int)> refused = [](int status) {
        return QString::fromLatin1(kDashboardFailed) + QString::number(status);
    };
    std::function<DashboardOverviewModel(const Json&)> decode = &DashboardOverviewModel::fromJson;
    auto task = fetch<DashboardOverviewModel>(session, url, std::move(refused), std::move(decode), "dashboardData");
    DashboardOverviewModel model = co_await std::move(task);
    co_return model;
}

QCoro::Task<TodaysSummaryModel> DashboardRepository::fetchTodaySummaryData(ClientSession& session, QDate today) const
{
    const FormFields query{{QStringLiteral("date"), requestDate(today)}};
    const QString url = withQuery(APIConfig::url() + QStringLiteral("/summary"), query);
    // The text leaves the status out, but the ApiError that fetch() throws still carries it.
    std::function<QString(int)> refused = [](int) { return QString::fromLatin1(kSummaryFailed); };
    std::function<TodaysSummaryModel(const Json&)> decode = &TodaysSummaryModel::fromJson;
    auto task = fetch<TodaysSummaryModel>(session, url, std::move(refused), std::move(decode), "summary");
    TodaysSummaryModel model = co_await std::move(task);
    co_return model;
}

QCoro::Task<QList<Banner>> BannerRepo::fetchAllIBanners(ClientSession& session) const
{
    const QString url = APIConfig::url() + QStringLiteral("/banners");
    std::function<QString(int)> refused = [](int) { return QString::fromLatin1(kBannersFailed); };
    // bannersFromJson() throws JsonError for a "data" that is no array, and fetch() turns that
    // into an ApiError.
    std::function<QList<Banner>(const Json&)> decode = &bannersFromJson;
    auto task = fetch<QList<Banner>>(session, url, std::move(refused), std::move(decode), "banners");
    QList<Banner> banners = co_await std::move(task);
    co_return banners;
}

const DashboardRepository& dashboardRepository()
{
    // A local static is initialised once even when threads race to the first call, and the class
    // has no members, so sharing one const object carries no state between callers.
    static const DashboardRepository repository;
    return repository;
}

const BannerRepo& imageRepo()
{
    static const BannerRepo repository;
    return repository;
}

} // namespace orvella::home
