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

// One report the server computes: its path under the root address and the starts of its two
// failure texts (see fetchReport).
struct ReportRequest
{
    const char* path;
    const char* failed;
    const char* error;
};

constexpr ReportRequest kLossProfit { "/reports/loss-profit", "Failed to fetch loss profit: ",
                                      "Error fetching loss profit: " };
constexpr ReportRequest kCashflow { "/reports/cashflow", "Failed to fetch cashflow: ", "Error fetching cashflow: " };
constexpr ReportRequest kTaxReport { "/reports/tax", "Failed to fetch tax report details: ",
                                     "Error fetching tax report: " };
constexpr ReportRequest kBillWiseProfit { "/reports/bill-wise-profit", "Failed to fetch bill-wise profit report: ",
                                          "Error fetching bill-wise profit report: " };
constexpr ReportRequest kProductSaleHistory { "/reports/product-sale-history", "Failed to fetch product sale history: ",
                                              "Error fetching product sale history: " };
constexpr ReportRequest kProductSaleHistoryDetails { "/reports/product-sale-history",
                                                     "Failed to fetch product sale history details: ",
                                                     "Error fetching product sale history details: " };
constexpr ReportRequest kProductPurchaseHistoryDetails { "/reports/product-purchase-history",
                                                         "Failed to fetch product purchase history details: ",
                                                         "Error fetching product purchase history details: " };
constexpr ReportRequest kBalanceSheet { "/reports/balance-sheet", "Failed to fetch balance sheet details: ",
                                        "Error fetching balance sheet: " };

// The report's address with the period query; with an id, that record's ("<path>/<id>").
QString reportUrl(const ReportRequest& request, const FilterModel& filter, std::optional<qint64> id = std::nullopt)
{
    QString path = APIConfig::url() + QLatin1String(request.path);
    if (id)
        path += u'/' + QString::number(*id);
    return periodUrl(path, filter);
}

// One server report: GET the request's address through the read client, then decode(body,
// status). Another status than 200 fails with failed + the status + " - " + the body's start;
// every failure on the way (transport, JSON, decoding) is raised as error + its text, so the
// message reads doubled.
template<class T, class Body = Json>
QCoro::Task<T> fetchReport(ClientSession& session, ReportRequest request, QString url,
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
            throw ApiError(QString::fromLatin1(request.failed) + QString::number(response.statusCode)
                               + QStringLiteral(" - ") + quoteBody(response.text(1024)),
                           response.statusCode);
        const Body body = parseBody<Body>(response.bodyBytes);
        T decoded = decode(body, response.statusCode);
        co_return decoded;
    } catch (const std::exception& caught) {
        failure = crud::errorText(caught);
    }
    throw ApiError(QString::fromLatin1(request.error) + failure, status);
}

// The whole answer as the report, read from the tree or from the fast parser's document.
template<class T>
T fromTree(const Json& body, int)
{
    return T::fromJson(JsonView(body));
}

template<class T>
T fromDocument(const JsonDocument& body, int)
{
    return T::fromJson(body.root());
}

// A report read whole from the tree of its answer, asked at the request's address for the
// filter's period (and, with an id, for that record).
template<class T>
QCoro::Task<T> treeReport(ClientSession& session, const ReportRequest& request, const FilterModel& filter,
                          std::optional<qint64> id = std::nullopt)
{
    return fetchReport<T>(session, request, reportUrl(request, filter, id), fromTree<T>);
}

} // namespace

const ReportRepo& reportRepo()
{
    static const ReportRepo repo;
    return repo;
}

QCoro::Task<LossProfitModel> ReportRepo::getLossProfit(ClientSession& session, FilterModel filter) const
{
    return fetchReport<LossProfitModel>(session, kLossProfit, reportUrl(kLossProfit, filter),
                                        [](const Json& body, int status) {
                                            if (body.is_null())
                                                throw ApiError(QStringLiteral("Response is null"), status);
                                            const JsonView root(body);
                                            const JsonView data = root.isObject() ? root["data"] : JsonView();
                                            return LossProfitModel::fromJson(data.isAbsent() || data.isNullish() ? root
                                                                                                                  : data);
                                        });
}

QCoro::Task<CashflowModel> ReportRepo::getCashflow(ClientSession& session, FilterModel filter) const
{
    return fetchReport<CashflowModel, JsonDocument>(session, kCashflow, reportUrl(kCashflow, filter),
                                                    fromDocument<CashflowModel>);
}

QCoro::Task<TaxReportModel> ReportRepo::getTaxReport(ClientSession& session, FilterModel filter) const
{
    return treeReport<TaxReportModel>(session, kTaxReport, filter);
}

QCoro::Task<bill_wise::BillWiseLossProfitReportModel> ReportRepo::getBillWiseLossProfitReport(ClientSession& session,
                                                                                               FilterModel filter) const
{
    return treeReport<bill_wise::BillWiseLossProfitReportModel>(session, kBillWiseProfit, filter);
}

QCoro::Task<ProductHistoryListModel> ReportRepo::getProductSaleHistoryReport(ClientSession& session,
                                                                             FilterModel filter) const
{
    return treeReport<ProductHistoryListModel>(session, kProductSaleHistory, filter);
}

QCoro::Task<ProductHistoryDetailsModel> ReportRepo::getProductSaleHistoryReportDetails(ClientSession& session,
                                                                                       FilterModel filter,
                                                                                       qint64 productId) const
{
    return treeReport<ProductHistoryDetailsModel>(session, kProductSaleHistoryDetails, filter, productId);
}

QCoro::Task<ProductHistoryDetailsModel> ReportRepo::getProductPurchaseHistoryReportDetails(ClientSession& session,
                                                                                           FilterModel filter,
                                                                                           qint64 productId) const
{
    return treeReport<ProductHistoryDetailsModel>(session, kProductPurchaseHistoryDetails, filter, productId);
}

QCoro::Task<BalanceSheetModel> ReportRepo::getBalanceSheet(ClientSession& session, FilterModel filter) const
{
    return fetchReport<BalanceSheetModel, JsonDocument>(session, kBalanceSheet, reportUrl(kBalanceSheet, filter),
                                                        fromDocument<BalanceSheetModel>);
}

} // namespace orvella::reports
