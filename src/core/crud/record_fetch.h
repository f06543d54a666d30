#pragma once

#include "core/crud/error_text.h"
#include "core/crud/session_http.h"
#include "core/json/json.h"
#include "core/json/json_view.h"
#include "core/json/list_answer.h"
#include "core/json/strict.h"
#include "core/net/api_error.h"
#include "core/net/http_response.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

// The reads of a transaction resource ("/sales", "/purchase"): its list and one record; and
// the read of a whole answer into its model.
namespace orvella::crud::http {

// fetchAnswer, the body read by Model::fromJson (which throws JsonError when it does not read).
template <class Model> QCoro::Task<Model> fetchModel(ClientSession* session, QString path, QString failurePrefix)
{
    auto fetched = fetchAnswer(session, std::move(path), std::move(failurePrefix));
    const Json body = co_await fetched;
    co_return Model::fromJson(body);
}

// GET url (a whole address) with the read client, read as a list answer (parseListAnswer).
// Another status than 200 throws ApiError(failurePrefix + status); a body that does not read
// as a list throws JsonError.
QCoro::Task<ListAnswer> fetchListAnswer(ClientSession* session, QString url, QString failurePrefix);

// GET path with the read client, the record under "data" of a 200 read by Record::fromJson
// (what names the answer in a reading error). Every failure is raised as
// ApiError(errorPrefix + its text) with the answer's status (0 without an answer), a refused
// status as the failure refused. seen, when given, is handed each answer before it is judged.
template <class Record>
QCoro::Task<Record> fetchDataRecord(ClientSession* session, QString path, QString refused, QString errorPrefix,
    const char* what, std::function<void(const HttpResponse&)> seen = {})
{
    QString failure;
    int status = 0;
    try {
        auto fetched = get(session, path);
        const HttpResponse response = co_await fetched;
        status = response.statusCode;
        if (seen)
            seen(response);
        if (response.statusCode != 200)
            throw ApiError(refused, response.statusCode);
        const Json body = parseJson(response.bodyBytes);
        Record record = Record::fromJson(strict::object(JsonView(body), "data", what));
        co_return record;
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    throw ApiError(errorPrefix + failure, status);
}

} // namespace orvella::crud::http
