#pragma once

#include "documents/fakes.h"

#include "core/crud/client_session_provider.h"
#include "core/platform/fakes/fake_clock.h"
#include "core/platform/fakes/fake_file_opener.h"
#include "core/session/business_info_provider.h"
#include "core/ui/loading_overlay.h"
#include "support/fake_response.h"
#include "support/request_barrier.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"

#include <QFile>
#include <QStringList>
#include <QToolButton>

namespace reports_test {

// A signed-in user of "Kiosk" in a 1440 x 900 window over the fake server, on the fake clock
// (2024-01-15 09:30 UTC). visibility: the user's permission matrix (empty: the owner). The
// overlay's notices and the document flows' steps are recorded.
struct ReportsScreen : orvella::test::ScreenWindowFixture
{
    orvella::test::TestFeedback documents;
    QStringList notices;

    explicit ReportsScreen(const QByteArray& visibility = {})
        : ScreenWindowFixture(true)
    {
        storeToken(QStringLiteral("tok"));
        container.read(orvella::crud::clientSessionProvider).setState(&sessionContext);
        context.documentFeedback = &documents;
        const QByteArray user = visibility.isEmpty() ? QByteArray(R"({"id":1,"name":"Owner"})")
                                                     : QByteArray(R"({"id":3,"visibility":)") + visibility + '}';
        server.on("GET", "/api/v1/business",
                  orvella::test::FakeResponse::json(
                      R"({"message":"ok","data":{"companyName":"Kiosk","develop_by_level":"Made by",)"
                      R"("develop_by":"Orvella","user":)"
                      + user + "}}"));
        QObject::connect(&overlay, &orvella::ui::LoadingOverlay::changed, &overlay, [this] {
            if (const auto notice = overlay.notice()) {
                static const char* kinds[] = {"success:", "error:", "info:", "toast:"};
                const QString entry = QString::fromLatin1(kinds[int(notice->kind)]) + notice->text;
                if (notices.isEmpty() || notices.last() != entry)
                    notices.append(entry);
            }
        });
        container.read(orvella::businessInfoProvider);
        orvella::test::waitUntil([&] { return container.read(orvella::businessInfoProvider).hasData(); });
        show();
    }

    // The queries of the requests to path, in order.
    QStringList queries(const QString& path) const
    {
        QStringList out;
        for (const auto& request : server.requestsTo("GET", path))
            out << QString::fromLatin1(request.rawQuery);
        return out;
    }
    // For "nothing more happens" checks: every request sent so far has reached the server and
    // the screen's queued reactions have run (no fixed time).
    void settle() { QVERIFY(orvella::test::sentRequestsArrived(server)); }
    // Moves the fake clock on (timers due fire).
    void pass(int ms) { fakes.clock->advance(std::chrono::milliseconds(ms)); }
};

// The bytes of the file the last export opened; empty when none was opened.
inline QByteArray openedFile(ReportsScreen& f)
{
    if (f.fakes.fileOpener->opened.isEmpty())
        return {};
    QFile file(f.fakes.fileOpener->opened.last());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QToolButton* button(QWidget* screen, const char* name)
{
    return screen->findChild<QToolButton*>(QString::fromLatin1(name));
}

} // namespace reports_test
