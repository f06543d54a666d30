#include "reports/logic/report_repo.h"

#include "core/net/body_quote.h"
#include "core/crud/error_text.h"
#include "core/json/json.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"
#include "core/period/period_query.h"

#include <QLoggingCategory>

namespace orvella::reports {

namespace {

Q_LOGGING_CATEGORY(lcReportRepo, "ReportRepo")

} // namespace

const ReportRepo& reportRepo()
{
    static const ReportRepo repo;
    return repo;
}

QString ReportRepo::lossProfitUrl(const FilterModel& filter)
{
    return periodUrl(APIConfig::url() + QStringLiteral("/reports/loss-profit"), filter);
}

QCoro::Task<LossProfitModel> ReportRepo::getLossProfit(ClientSession& session, FilterModel filter) const
{
    QString failure;
    int status = 0;
    try {
        HttpClient http;
        CustomHttpClientGet client(http, session);
        auto fetched = client.get(lossProfitUrl(filter));
        const HttpResponse response = co_await fetched;
        status = response.statusCode;
        qCDebug(lcReportRepo).noquote() << "Response Status:" << response.statusCode;
        if (response.statusCode != 200)
            throw ApiError(QString::fromLatin1(kLossProfitFailed) + QString::number(response.statusCode)
                               + QStringLiteral(" - ") + quoteBody(response.text(1024)),
                           response.statusCode);
        const Json body = parseJson(response.bodyBytes);
        if (body.is_null())
            throw ApiError(QStringLiteral("Response is null"), response.statusCode);
        const JsonView root(body);
        const JsonView data = root.isObject() ? root["data"] : JsonView();
        co_return LossProfitModel::fromJson(data.isAbsent() || data.isNullish() ? root : data);
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    throw ApiError(QString::fromLatin1(kLossProfitError) + failure, status);
}

QString ReportRepo::cashflowUrl(const FilterModel& filter)
{
    return periodUrl(APIConfig::url() + QStringLiteral("/reports/cashflow"), filter);
}

QCoro::Task<CashflowModel> ReportRepo::getCashflow(ClientSession& session, FilterModel filter) const
{
    QString failure;
    int status = 0;
    try {
        HttpClient http;
        CustomHttpClientGet client(http, session);
        auto fetched = client.get(cashflowUrl(filter));
        const HttpResponse response = co_await fetched;
        status = response.statusCode;
        qCDebug(lcReportRepo).noquote() << "Response Status:" << response.statusCode;
        if (response.statusCode != 200)
            throw ApiError(QString::fromLatin1(kCashflowFailed) + QString::number(response.statusCode)
                               + QStringLiteral(" - ") + quoteBody(response.text(1024)),
                           response.statusCode);
        const Json body = parseJson(response.bodyBytes);
        co_return CashflowModel::fromJson(JsonView(body));
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    throw ApiError(QString::fromLatin1(kCashflowError) + failure, status);
}

QString ReportRepo::taxReportUrl(const FilterModel& filter)
{
    return periodUrl(APIConfig::url() + QStringLiteral("/reports/tax"), filter);
}

QCoro::Task<TaxReportModel> ReportRepo::getTaxReport(ClientSession& session, FilterModel filter) const
{
    QString failure;
    int status = 0;
    try {
        HttpClient http;
        CustomHttpClientGet client(http, session);
        auto fetched = client.get(taxReportUrl(filter));
        const HttpResponse response = co_await fetched;
        status = response.statusCode;
        qCDebug(lcReportRepo).noquote() << "Response Status:" << response.statusCode;
        if (response.statusCode != 200)
            throw ApiError(QString::fromLatin1(kTaxReportFailed) + QString::number(response.statusCode)
                               + QStringLiteral(" - ") + quoteBody(response.text(1024)),
                           response.statusCode);
        const Json body = parseJson(response.bodyBytes);
        co_return TaxReportModel::fromJson(JsonView(body));
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    throw ApiError(QString::fromLatin1(kTaxReportError) + failure, status);
}

} // namespace orvella::reports
