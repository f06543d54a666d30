#include "reports/logic/report_repo.h"

#include "core/net/body_quote.h"
#include "core/crud/error_text.h"
#include "core/json/json.h"
#include "core/json/json_view.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"
#include "core/period/period_query.h"

#include <QLoggingCategory>

#include <functional>
#include <type_traits>

namespace orvella::reports {

namespace {

Q_LOGGING_CATEGORY(lcReportRepo, "ReportRepo")

// The body parsed into a tree, or by the fast parser (JsonDocument) for the reports that can run
// to tens of thousands of rows. Both refuse the same bodies with the same messages.
template<class Body>
Body parseBody(const QByteArray& bytes)
{
    if constexpr (std::is_same_v<Body, JsonDocument>)
        return JsonDocument::parse(bytes);
    else
        return parseJson(bytes);
}

// One server report: GET url through the read client, then decode(body, status). Another status
// than 200 fails with failed + the status + " - " + the body's start; every failure on the way
// (transport, JSON, decoding) is raised as error + its text, so the message reads doubled.
template<class T, class Body = Json>
QCoro::Task<T> fetchReport(ClientSession& session, QString url, const char* failed, const char* error,
                           std::type_identity_t<std::function<T(const Body&, int)>> decode)
{
    QString failure;
    int status = 0;
    try {
        HttpClient http;
        CustomHttpClientGet client(http, session);
        auto fetched = client.get(url);
        const HttpResponse response = co_await fetched;
        status = response.statusCode;
        qCDebug(lcReportRepo).noquote() << "Response Status:" << response.statusCode;
        if (response.statusCode != 200)
            throw ApiError(QString::fromLatin1(failed) + QString::number(response.statusCode) + QStringLiteral(" - ")
                               + quoteBody(response.text(1024)),
                           response.statusCode);
        const Body body = parseBody<Body>(response.bodyBytes);
        T decoded = decode(body, response.statusCode);
        co_return decoded;
    } catch (const std::exception& caught) {
        failure = crud::errorText(caught);
    }
    throw ApiError(QString::fromLatin1(error) + failure, status);
}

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
    return fetchReport<LossProfitModel>(session, lossProfitUrl(filter), kLossProfitFailed, kLossProfitError,
                                        [](const Json& body, int status) {
                                            if (body.is_null())
                                                throw ApiError(QStringLiteral("Response is null"), status);
                                            const JsonView root(body);
                                            const JsonView data = root.isObject() ? root["data"] : JsonView();
                                            return LossProfitModel::fromJson(data.isAbsent() || data.isNullish() ? root
                                                                                                                  : data);
                                        });
}

QString ReportRepo::cashflowUrl(const FilterModel& filter)
{
    return periodUrl(APIConfig::url() + QStringLiteral("/reports/cashflow"), filter);
}

QCoro::Task<CashflowModel> ReportRepo::getCashflow(ClientSession& session, FilterModel filter) const
{
    return fetchReport<CashflowModel, JsonDocument>(
        session, cashflowUrl(filter), kCashflowFailed, kCashflowError,
        [](const JsonDocument& body, int) { return CashflowModel::fromJson(body.root()); });
}

QString ReportRepo::taxReportUrl(const FilterModel& filter)
{
    return periodUrl(APIConfig::url() + QStringLiteral("/reports/tax"), filter);
}

QCoro::Task<TaxReportModel> ReportRepo::getTaxReport(ClientSession& session, FilterModel filter) const
{
    return fetchReport<TaxReportModel>(session, taxReportUrl(filter), kTaxReportFailed, kTaxReportError,
                                       [](const Json& body, int) { return TaxReportModel::fromJson(JsonView(body)); });
}

QString ReportRepo::billWiseProfitUrl(const FilterModel& filter)
{
    return periodUrl(APIConfig::url() + QStringLiteral("/reports/bill-wise-profit"), filter);
}

QCoro::Task<bill_wise::BillWiseLossProfitReportModel> ReportRepo::getBillWiseLossProfitReport(ClientSession& session,
                                                                                               FilterModel filter) const
{
    return fetchReport<bill_wise::BillWiseLossProfitReportModel>(
        session, billWiseProfitUrl(filter), kBillWiseProfitFailed, kBillWiseProfitError,
        [](const Json& body, int) { return bill_wise::BillWiseLossProfitReportModel::fromJson(JsonView(body)); });
}

QString ReportRepo::productSaleHistoryUrl(const FilterModel& filter)
{
    return periodUrl(APIConfig::url() + QStringLiteral("/reports/product-sale-history"), filter);
}

QCoro::Task<ProductHistoryListModel> ReportRepo::getProductSaleHistoryReport(ClientSession& session,
                                                                             FilterModel filter) const
{
    return fetchReport<ProductHistoryListModel>(
        session, productSaleHistoryUrl(filter), kProductSaleHistoryFailed, kProductSaleHistoryError,
        [](const Json& body, int) { return ProductHistoryListModel::fromJson(JsonView(body)); });
}

QString ReportRepo::productSaleHistoryDetailsUrl(const FilterModel& filter, qint64 productId)
{
    return periodUrl(APIConfig::url() + QStringLiteral("/reports/product-sale-history/") + QString::number(productId),
                     filter);
}

QCoro::Task<ProductHistoryDetailsModel> ReportRepo::getProductSaleHistoryReportDetails(ClientSession& session,
                                                                                       FilterModel filter,
                                                                                       qint64 productId) const
{
    return fetchReport<ProductHistoryDetailsModel>(
        session, productSaleHistoryDetailsUrl(filter, productId), kProductSaleHistoryDetailsFailed,
        kProductSaleHistoryDetailsError,
        [](const Json& body, int) { return ProductHistoryDetailsModel::fromJson(JsonView(body)); });
}

QString ReportRepo::productPurchaseHistoryDetailsUrl(const FilterModel& filter, qint64 productId)
{
    return periodUrl(APIConfig::url() + QStringLiteral("/reports/product-purchase-history/") + QString::number(productId),
                     filter);
}

QCoro::Task<ProductHistoryDetailsModel> ReportRepo::getProductPurchaseHistoryReportDetails(ClientSession& session,
                                                                                           FilterModel filter,
                                                                                           qint64 productId) const
{
    return fetchReport<ProductHistoryDetailsModel>(
        session, productPurchaseHistoryDetailsUrl(filter, productId), kProductPurchaseHistoryDetailsFailed,
        kProductPurchaseHistoryDetailsError,
        [](const Json& body, int) { return ProductHistoryDetailsModel::fromJson(JsonView(body)); });
}

QString ReportRepo::balanceSheetUrl(const FilterModel& filter)
{
    return periodUrl(APIConfig::url() + QStringLiteral("/reports/balance-sheet"), filter);
}

QCoro::Task<BalanceSheetModel> ReportRepo::getBalanceSheet(ClientSession& session, FilterModel filter) const
{
    return fetchReport<BalanceSheetModel, JsonDocument>(
        session, balanceSheetUrl(filter), kBalanceSheetFailed, kBalanceSheetError,
        [](const JsonDocument& body, int) { return BalanceSheetModel::fromJson(body.root()); });
}

} // namespace orvella::reports
