#pragma once

#include "catalogue/common/client_session_provider.h"
#include "catalogue/common/write_feedback.h"
#include "core/net/api_config.h"
#include "core/net/client_session.h"
#include "core/platform/fakes/fake_credential_store.h"
#include "core/platform/fakes/fake_preferences.h"
#include "core/session/session.h"
#include "core/session/session_context.h"
#include "core/session/session_host.h"
#include "core/session/session_providers.h"
#include "core/state/provider_container.h"
#include "support/fake_server.h"
#include "support/wait.h"

#include <QCoroTask>

#include <exception>
#include <functional>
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

// Records what the loading overlay and the page were told.
class RecordingFeedback final : public orvella::catalogue::WriteFeedback {
public:
    void showBusy(const QString& status) override { events.append(QStringLiteral("busy:") + status); }
    void dismissBusy() override { events.append(QStringLiteral("dismiss")); }
    void showOverlayNotice(bool success, const QString& text) override
    {
        events.append((success ? QStringLiteral("toast-ok:") : QStringLiteral("toast-error:")) + text);
    }
    void showSnackBar(const QString& text, Tone tone) override
    {
        events.append(
            (tone == Tone::Error ? QStringLiteral("snack-error:") : QStringLiteral("snack:")) + text);
    }
    void closePage() override { events.append(QStringLiteral("close")); }

    QStringList events;
    QStringList notices() const
    {
        QStringList out;
        for (const QString& e : events) {
            if (e.startsWith(QLatin1String("snack")) || e.startsWith(QLatin1String("toast")))
                out.append(e);
        }
        return out;
    }
};

// What the signed-in session needs of the application, ignored.
class SilentSessionHost final : public orvella::SessionHost {
public:
    void afterNextFrame(std::function<void()>) override {}
    void replaceStackWithRoute(const QString&) override {}
    void resetShellController() override {}
    void showErrorNotice(const QString&) override {}
    void showSuccessNotice(const QString&) override {}
};

// A fake server, the session and a container that reaches both. The business record (which
// the lists wait for) is answered at once; the rights come from `session`.
struct CatalogueFixture {
    CatalogueFixture()
    {
        orvella::APIConfig::overrideDomain(server.baseUrl().toString());
        server.on("GET", api("/business"), orvella::test::FakeResponse::json(R"({"data":{"companyName":"Kiosk"}})"));
        orvella::installSessionContext(container, sessionContext);
        container.read(orvella::catalogue::clientSessionProvider).setState(&session);
        container.read(orvella::catalogue::loadingOverlayPortProvider).setState(overlay.get());
    }
    ~CatalogueFixture() { orvella::APIConfig::overrideDomain({}); }

    static QString api(const QString& path) { return QStringLiteral("/api/v1") + path; }

    orvella::test::FakeServer server;
    TestSession session;
    orvella::fakes::FakeCredentialStore store;
    orvella::fakes::FakePreferences prefs;
    orvella::Session signedIn { store, prefs };
    SilentSessionHost host;
    orvella::SessionContext sessionContext { signedIn, host };
    std::shared_ptr<RecordingFeedback> overlay = std::make_shared<RecordingFeedback>();
    orvella::state::ProviderContainer container;
};

// Runs a task to its end in the event loop and gives its value, or throws its error.
template <typename T> T awaitTask(QCoro::Task<T> task, int timeoutMs = 10000)
{
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = run();
    if (!orvella::test::waitUntil([&] { return done; }, timeoutMs))
        throw std::runtime_error("the task did not finish");
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

inline void awaitTask(QCoro::Task<void> task, int timeoutMs = 10000)
{
    std::exception_ptr error;
    bool done = false;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = run();
    if (!orvella::test::waitUntil([&] { return done; }, timeoutMs))
        throw std::runtime_error("the task did not finish");
    if (error)
        std::rethrow_exception(error);
}
