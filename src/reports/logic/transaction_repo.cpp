/*
 * Reads the list of transactions from the server and turns it into a TransactionModel.
 * fetchTransactionList gets its query from transactionQuery, sends one GET, checks the status and
 * parses the body; a standard exception raised on that path ends in the single ApiError thrown at
 * the bottom. transactionPartyId turns a party key into the kind of number that the query takes.
 * The repo keeps no state between calls.
 */
#include "reports/logic/transaction_repo.h"

#include "core/net/body_quote.h"
#include "core/crud/error_text.h"
#include "core/json/json_view.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"
#include "core/period/period_keys.h"

#include <QLoggingCategory>
#include <QUrl>

namespace orvella::reports {

namespace {

Q_LOGGING_CATEGORY(lcTransactionRepo, "TransactionRepo")

bool given(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// A value as it goes into the query: the server's keys and ASCII dates stay as they are;
// anything else is percent-encoded.
QString queryValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

const TransactionRepo& transactionRepo()
{
    // Built on the first call and shared by the later ones; this works because the class has no
    // data members and its fetch is const.
    static const TransactionRepo repo;
    return repo;
}

std::optional<qint64> transactionPartyId(const std::optional<QString>& party)
{
    if (!given(party) || *party == QLatin1StringView("all_parties"))
        return std::nullopt;
    bool ok = false;
    // toLongLong takes the whole text or nothing: "12" gives 12, while "12a" sets ok to false and
    // counts as no party.
    const qint64 id = party->toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

// Collects only the parts that apply and joins them at the end, so no stray "&" appears. A custom
// range from 2024-01-05 with no end date, platform "sale" and party 7 gives
// duration=custom_date&from_date=2024-01-05&platform=sale&party_id=7.
QString TransactionRepo::transactionQuery(const std::optional<QString>& duration, const std::optional<QString>& fromDate,
                                          const std::optional<QString>& toDate, const std::optional<QString>& platform,
                                          const std::optional<qint64>& partyId)
{
    QStringList parts;
    // Written even without a duration, then as "duration=" with nothing after it, so the query
    // opens with this part in every case.
    parts << QStringLiteral("duration=") + queryValue(duration.value_or(QString()));
    if (duration && *duration == QLatin1StringView(period_keys::customDate)) {
        if (given(fromDate))
            parts << QStringLiteral("from_date=") + queryValue(*fromDate);
        if (given(toDate))
            parts << QStringLiteral("to_date=") + queryValue(*toDate);
    }
    if (given(platform) && *platform != QLatin1StringView("all_transaction"))
        parts << QStringLiteral("platform=") + queryValue(*platform);
    if (partyId)
        parts << QStringLiteral("party_id=") + QString::number(*partyId);
    return parts.join(QLatin1Char('&'));
}

// The filter values come by value so that the coroutine's frame holds its own copies across
// co_await; session is a reference and must outlive the task.
QCoro::Task<TransactionModel> TransactionRepo::fetchTransactionList(ClientSession& session,
                                                                    std::optional<QString> duration,
                                                                    std::optional<QString> fromDate,
                                                                    std::optional<QString> toDate,
                                                                    std::optional<QString> platform,
                                                                    std::optional<qint64> partyId) const
{
    QString failure;
    // Stays 0 when the failure comes before a response; a body that fails to parse after a 200 is
    // reported with 200.
    int status = 0;
    try {
        const QString url = APIConfig::url() + QStringLiteral("/transactions?")
                            + transactionQuery(duration, fromDate, toDate, platform, partyId);
        qCDebug(lcTransactionRepo).noquote() << "Fetching transactions from:" << url;
        HttpClient http;
        CustomHttpClientGet client(http, session);
        auto fetched = client.get(url);
        const HttpResponse response = co_await fetched;
        status = response.statusCode;
        if (response.statusCode != 200) {
            qCDebug(lcTransactionRepo).noquote()
                << "API Error:" << response.statusCode << "-" << quoteBody(response.text(1024));
            // Caught by the handler just below, so a refused status shares the log line and the
            // final throw with the other failures.
            throw ApiError(QString::fromLatin1(kFailed) + QString::number(response.statusCode), response.statusCode);
        }
        const JsonDocument document = JsonDocument::parse(response.bodyBytes);
        co_return TransactionModel::fromJson(document.root());
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    qCDebug(lcTransactionRepo).noquote() << "TransactionRepo error:" << failure;
    throw ApiError(QString::fromLatin1(kFailed) + failure, status);
}

} // namespace orvella::reports
