/*
 * Puts a sales screen under test over a fake server and offers helpers that act on its widgets as
 * a user would. The constructor hands the session and the overlay port to the container and
 * registers the canned replies before it shows the window, so the screen finds them in place. What
 * a repository reports goes through the port to the overlay, whose change signal fills the notices
 * list that tests read back. Call signedIn() before relying on the business data, then drive the
 * widgets with click and retype.
 */
#pragma once

#include "edit_sale_fixtures.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/loading_overlay_port.h"
#include "core/navigation/navigator.h"
#include "core/session/business_info_provider.h"
#include "core/ui/loading_overlay.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/pos_modern_text_field.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"

#include <QDir>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

namespace sales_test {

// The loading overlay as the repositories reach it.
class OverlayPortAdapter final : public orvella::crud::LoadingOverlayPort {
public:
    explicit OverlayPortAdapter(orvella::ui::LoadingOverlay& overlay)
        : m_overlay(overlay)
    {
    }
    void showBusy(const QString& status) override { m_overlay.show(status); }
    void dismissBusy() override { m_overlay.dismiss(); }
    void showOverlayNotice(bool success, const QString& text) override
    {
        success ? m_overlay.showSuccess(text) : m_overlay.showError(text);
    }

private:
    orvella::ui::LoadingOverlay& m_overlay;
};

inline const QByteArray kOwner = R"({"id":1,"name":"Owner"})";

inline const QByteArray kParties = R"({"message":"ok","data":[
  {"id":12,"name":"Rahim","type":"Retailer","phone":"0171234567","due":0},
  {"id":20,"name":"Asha Stores","type":"Wholesaler","phone":"555-000-1111","due":25},
  {"id":21,"name":"Kofi","type":"Dealer","phone":"5552220000","due":0}
]})";

inline const QByteArray kBanks = R"({"data":[{"id":7,"name":"City Bank"}]})";

// A signed-in user in a 1440 x 900 window over the fake server, whose overlay notices are
// recorded ("error:…", "success:…", "info:…", "toast:…").
struct SalesScreen : orvella::test::ScreenWindowFixture {
    // Built on the overlay of the base class, which is constructed before this member and
    // destroyed after it, so the reference inside the port stays valid.
    OverlayPortAdapter port { overlay };
    QStringList notices;

    // businessExtras is pasted raw in front of the "user" key, so it must be empty or end with a
    // comma, as in "x":1, with the comma included.
    explicit SalesScreen(const QByteArray& user = kOwner, const QByteArray& businessExtras = {})
        : ScreenWindowFixture(false)
    {
        storeToken(QStringLiteral("tok"));
        container.read(orvella::crud::clientSessionProvider).setState(&sessionContext);
        container.read(orvella::crud::loadingOverlayPortProvider).setState(&port);
        server.on("GET", "/api/v1/business",
            orvella::test::FakeResponse::json(
                R"({"message":"ok","data":{"companyName":"Kiosk",)" + businessExtras + R"("user":)" + user + "}}"));
        server.on("GET", "/api/v1/parties", orvella::test::FakeResponse::json(kParties));
        server.on("GET", "/api/v1/banks", orvella::test::FakeResponse::json(kBanks));
        QObject::connect(&overlay, &orvella::ui::LoadingOverlay::changed, &overlay, [this] {
            if (const auto notice = overlay.notice()) {
                // Indexed by the numeric value of the notice's kind, so the order here has to
                // follow that enum.
                static const char* kinds[] = { "success:", "error:", "info:", "toast:" };
                const QString entry = QString::fromLatin1(kinds[int(notice->kind)]) + notice->text;
                // The overlay may signal again while the same notice is up. Only a repeat directly
                // after itself is dropped; the same text after a different notice is recorded
                // again.
                if (notices.isEmpty() || notices.last() != entry)
                    notices.append(entry);
            }
        });
        show();
    }

    bool signedIn()
    {
        container.read(orvella::businessInfoProvider);
        return orvella::test::waitUntil([&] { return container.read(orvella::businessInfoProvider).hasData(); });
    }

    orvella::OverlayDialog* dialog() { return orvella::OverlayDialog::topmost(&window); }

    template <class Page> Page* top() const { return qobject_cast<Page*>(nav->currentPage()); }

    // Saves what the window shows when ORVELLA_SHOTS names a folder.
    void shot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("ORVELLA_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        orvella::test::pump(250);
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
};

inline void click(QWidget* widget)
{
    // A failing QVERIFY returns from this helper only, so the calling test runs on with the
    // failure recorded.
    QVERIFY(widget);
    // Widgets added to a shown layout appear after the next turn of the event loop.
    QVERIFY(orvella::test::waitUntil([&] { return widget->isVisible(); }));
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Replaces a field's text as a user would.
inline void retype(QLineEdit* edit, const QString& text)
{
    QVERIFY(edit);
    edit->setFocus();
    edit->selectAll();
    // The old text is removed by key as well, so an empty new text, which sends no keys, still
    // leaves the field empty.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

inline QStringList partsOf(const orvella::test::RecordedRequest& request)
{
    QStringList out;
    for (const auto& part : request.parts)
        out.append(QString::fromUtf8(part.name) + u'=' + (part.hasFilename ? QStringLiteral("<file>") : part.text()));
    return out;
}

} // namespace sales_test
