#pragma once

#include "core/crud/error_text.h"
#include "core/crud/record_fetch.h"
#include "core/net/api_error.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <utility>

namespace orvella::cash_bank {

// crud::http::fetchModel of path, with every failure (a refused status, a body that does not
// read, no answer) raised as ApiError("Network Error: " + its text).
template <class Model> QCoro::Task<Model> fetchModelOrNetworkError(ClientSession& session, QString path, QString failurePrefix)
{
    try {
        auto fetched = crud::http::fetchModel<Model>(&session, std::move(path), std::move(failurePrefix));
        co_return co_await fetched;
    } catch (const std::exception& error) {
        throw ApiError(QStringLiteral("Network Error: ") + crud::errorText(error));
    }
}

} // namespace orvella::cash_bank
