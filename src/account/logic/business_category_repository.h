#pragma once

#include "account/logic/business_category.h"

#include <QCoroTask>

namespace orvella {

class ClientSession;

// The server's list of business categories, read through the read client (which adds the
// session's token and handles a 401).
class BusinessCategoryRepository final
{
public:
    static constexpr const char* kPath = "/business-categories";

    // session is the caller's and outlives the call.
    explicit BusinessCategoryRepository(ClientSession& session);

    // GET "/business-categories": the list under "data" in the server's order. Any failure
    // (no answer, a status other than 200, a body or element of another shape) throws ApiError
    // "Error fetching business categories: " followed by the inner failure's text.
    QCoro::Task<BusinessCategoryList> getBusinessCategories();

private:
    ClientSession& m_session;
};

} // namespace orvella
