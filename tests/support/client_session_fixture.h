#pragma once

#include "core/crud/client_session_provider.h"
#include "core/crud/write_feedback.h"
#include "core/net/api_config.h"
#include "core/net/client_session.h"
#include "core/state/provider_container.h"
#include "support/fake_server.h"
#include "support/await_task.h"
#include "support/recording_feedback.h"
#include "support/wait.h"

#include <QCoroTask>

#include <exception>
#include <optional>
#include <stdexcept>

#include <QList>
#include <QPair>
#include <QStringList>

#include <memory>

// A signed-in session with a fixed token and permission list (full access by default).
class TestSession final : public orvella::ClientSession {
public:
    QCoro::Task<QString> authorization() override { co_return QStringLiteral("Bearer tok"); }
    bool hasPermission(const QString& key) override { return fullAccess || permissions.contains(key); }
    void unauthorized(orvella::UnauthorizedSource, const QString&) override { ++unauthorizedCount; }

    bool fullAccess = true;
    QStringList permissions;
    int unauthorizedCount = 0;
};

// A fake server, the session and a container that reaches both (as the composition root sets
// them for the setup repositories), and a recording overlay.
struct ClientSessionFixture {
    ClientSessionFixture()
    {
        orvella::APIConfig::overrideDomain(server.baseUrl().toString());
        container.read(orvella::crud::clientSessionProvider).setState(&session);
        container.read(orvella::crud::loadingOverlayPortProvider).setState(overlay.get());
    }
    ~ClientSessionFixture() { orvella::APIConfig::overrideDomain({}); }

    static QString api(const QString& path) { return QStringLiteral("/api/v1") + path; }

    orvella::test::FakeServer server;
    TestSession session;
    std::shared_ptr<RecordingFeedback> overlay = std::make_shared<RecordingFeedback>();
    orvella::state::ProviderContainer container;
};

