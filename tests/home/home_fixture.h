#pragma once

#include "core/state/provider_container.h"
#include "support/session_fixture.h"
#include "support/wait.h"

#include <QCoroTask>
#include <QString>

namespace home_test {

// A business record: the owner (full access); branchId adds "branch_id" to the user,
// branches "branch_count" to the business.
inline QByteArray businessBody(const QString& userName = QStringLiteral("Owner"), bool branchId = false,
                               int branches = 0, const QByteArray& visibility = {})
{
    QByteArray user = R"({"id":1,"name":")" + userName.toUtf8() + '"';
    if (branchId)
        user += R"(,"branch_id":3)";
    if (!visibility.isEmpty())
        user += R"(,"visibility":)" + visibility;
    user += '}';
    QByteArray data = R"({"id":1,"companyName":"Corner Shop","user":)" + user;
    if (branches > 0)
        data += R"(,"branch_count":)" + QByteArray::number(branches);
    data += '}';
    return R"({"message":"ok","data":)" + data + '}';
}

// A dashboard answer with the four flows (income and expense as totals).
inline QByteArray dashboardBody(double sales, double purchases, double income, double expense,
                                const QByteArray& extra = {})
{
    return QStringLiteral(R"({"message":"ok","data":{"total_income":%3,"total_expense":%4,)"
                          R"("sales":[{"date":"Mon","amount":%1}],"purchases":[{"date":"Mon","amount":%2}]%5}})")
        .arg(sales)
        .arg(purchases)
        .arg(income)
        .arg(expense)
        .arg(QString::fromUtf8(extra))
        .toUtf8();
}

// Signs in with the token "tok" and sets the answers every home screen needs.
template<typename Fixture>
void serveHome(Fixture& f)
{
    QCoro::waitFor(f.session.saveUserData(QStringLiteral("tok")));
    f.server.on("GET", "/api/v1/business", orvella::test::FakeResponse::json(businessBody()));
    f.server.on("GET", "/api/v1/dashboard", orvella::test::FakeResponse::json(dashboardBody(0, 0, 0, 0)));
    f.server.on("GET", "/api/v1/summary", orvella::test::FakeResponse::json(R"({"message":"ok","data":{}})"));
    f.server.on("GET", "/api/v1/banners", orvella::test::FakeResponse::json(R"({"data":[]})"));
}

// The dashboard requests received, by their query text.
inline QStringList dashboardQueries(const orvella::test::FakeServer& server)
{
    QStringList queries;
    for (const auto& request : server.requestsTo("GET", QStringLiteral("/api/v1/dashboard")))
        queries.append(QString::fromLatin1(request.rawQuery));
    return queries;
}

// The session fixture with a stored token and the answers every home screen needs.
struct HomeFixture : orvella::test::SessionFixture
{
    HomeFixture() { serveHome(*this); }

    QStringList dashboardQueries() const { return home_test::dashboardQueries(server); }
    qsizetype count(const char* path) const { return server.requestsTo("GET", QString::fromLatin1(path)).size(); }
};

// Reads a future provider and waits until it has settled; the settled value.
template<typename P>
auto settled(orvella::state::ProviderContainer& container, const P& provider)
{
    container.read(provider);
    orvella::test::waitUntil([&] { return !container.read(provider).isLoading(); }, 8000);
    return container.read(provider);
}

} // namespace home_test
