/*
 * Fetches the categories with one GET and reports any standard exception on the way as a single
 * ApiError. Request, status check, shape check and element conversion share one try block; its
 * handler only records the text, and the final throw adds the prefix.
 */
#include "account/logic/business_category_repository.h"

#include "account/logic/reply_reading.h"
#include "core/net/api_config.h"
#include "core/net/api_error.h"
#include "core/net/custom_http_client_get.h"
#include "core/net/http_client.h"

namespace orvella {

BusinessCategoryRepository::BusinessCategoryRepository(ClientSession& session)
    : m_session(session)
{
}

QCoro::Task<BusinessCategoryList> BusinessCategoryRepository::getBusinessCategories()
{
    QString failure;
    // Stays 0 until an answer arrives, so the final ApiError carries 0 when the request itself
    // failed, but 200 when the answer came and its body did not read.
    int status = 0;
    try {
        HttpClient http;
        CustomHttpClientGet client(http, m_session);
        const HttpResponse response = co_await client.get(APIConfig::url() + QString::fromLatin1(kPath));
        status = response.statusCode;
        if (response.statusCode != 200)
            throw ApiError(QString::fromUtf8("Exception: Failed to fetch business categories"), response.statusCode);
        const Json body = reply_reading::objectBody(response);
        const Json* data = lenient::member(body, "data");
        if (!data || !data->is_array())
            throw reply_reading::ShapeError(std::string("\"data\" is ") + (data ? kindName(*data) : "missing")
                                            + " where a list was expected");
        BusinessCategoryList list;
        list.reserve(qsizetype(data->size()));
        // An exception from one element abandons the whole list; no shortened list is returned.
        for (const Json& element : *data)
            list.append(BusinessCategory::fromJson(element));
        co_return list;
    } catch (const std::exception& e) {
        failure = failureMessage(e);
    }
    throw ApiError(QString::fromUtf8("Error fetching business categories: ") + failure, status);
}

} // namespace orvella
