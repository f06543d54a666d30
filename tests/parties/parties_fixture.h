#pragma once

#include "core/crud/client_session_provider.h"
#include "core/net/api_config.h"
#include "core/net/client_session.h"
#include "core/state/provider_container.h"
#include "support/await_task.h"
#include "support/fake_server.h"
#include "support/recording_feedback.h"
#include "support/wait.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QStringList>

#include <memory>

namespace parties_test {

// A signed-in session with a fixed token and full access.
class TestSession final : public orvella::ClientSession
{
public:
    QCoro::Task<QString> authorization() override { co_return QStringLiteral("Bearer tok"); }
    bool hasPermission(const QString&) override { return true; }
    void unauthorized(orvella::UnauthorizedSource, const QString&) override { ++unauthorizedCount; }

    int unauthorizedCount = 0;
};

// The fake server, the session and a container that reaches both.
struct Fixture
{
    Fixture()
    {
        // The override is static, shared by the whole process, which is why the destructor clears
        // it again; two fixtures alive together would overwrite each other's domain.
        orvella::APIConfig::overrideDomain(server.baseUrl().toString());
        container.read(orvella::crud::clientSessionProvider).setState(&session);
    }
    ~Fixture() { orvella::APIConfig::overrideDomain({}); }

    static QString api(const QString& path) { return QStringLiteral("/api/v1") + path; }

    void answerParties(const QByteArray& body, int status = 200)
    {
        server.on("GET", api("/parties"), orvella::test::FakeResponse::json(status, body));
    }

    // Members are destroyed in reverse order: the container goes first, while the session it was
    // given by raw pointer still exists.
    orvella::test::FakeServer server;
    TestSession session;
    std::shared_ptr<RecordingFeedback> feedback = std::make_shared<RecordingFeedback>();
    orvella::state::ProviderContainer container;
};

// The text parts of a multipart request, in order.
inline QList<QPair<QString, QString>> textParts(const orvella::test::RecordedRequest& request)
{
    QList<QPair<QString, QString>> out;
    for (const auto& part : request.parts) {
        if (!part.hasFilename)
            out.append({QString::fromUtf8(part.name), part.text()});
    }
    return out;
}

} // namespace parties_test
