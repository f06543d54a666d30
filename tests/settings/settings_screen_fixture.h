/*
 * Gives settings tests a signed-in window on a navigator, with the fake server behind it. The
 * constructor stores the token, fills the session and overlay providers, scripts the business
 * record and then puts a home page on the stack and shows the window. A test then usually waits
 * for signedIn(), opens its page with open() and reads the outcome through notice() and
 * noticeIsError().
 */
#pragma once

#include "core/crud/client_session_provider.h"
#include "core/crud/loading_overlay_port.h"
#include "core/navigation/navigator.h"
#include "core/session/business_info_provider.h"
#include "core/ui/loading_overlay.h"
#include "support/request_barrier.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"

#include <QTest>

namespace settings_test {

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
    // Borrowed, so the overlay has to outlive the adapter.
    orvella::ui::LoadingOverlay& m_overlay;
};

inline const QByteArray kOwner = R"({"id":1,"name":"Owner"})";

// The business record with the user and further members of the record.
inline QByteArray businessBody(const QByteArray& user, const QByteArray& extras)
{
    // The extras are pasted in as raw text, so a non-empty value must end with a comma:
    // "invoice_size":"a4", gives a valid record, and so does an empty value.
    return R"({"message":"ok","data":{"id":1,"companyName":"Corner Shop",)" + extras + R"("user":)" + user
        + "}}";
}

// A signed-in user (token "tok") in a 1440 x 900 window over the fake server; the sign-in
// route shows a stand-in named "signIn".
struct SettingsScreen : orvella::test::ScreenWindowFixture {
    // The overlay belongs to the base class, so it is built before this adapter and destroyed
    // after it.
    OverlayPortAdapter port { overlay };

    // With answerBusiness false the business path is left unscripted for the test to fill, and
    // user and extras have no effect.
    explicit SettingsScreen(
        const QByteArray& user = kOwner, const QByteArray& extras = {}, bool answerBusiness = true)
        : ScreenWindowFixture(false)
    {
        storeToken(QStringLiteral("tok"));
        container.read(orvella::crud::clientSessionProvider).setState(&sessionContext);
        container.read(orvella::crud::loadingOverlayPortProvider).setState(&port);
        if (answerBusiness)
            server.on(
                "GET", "/api/v1/business", orvella::test::FakeResponse::json(businessBody(user, extras)));
        orvella::navigation::RouteTable routes;
        routes.insert(QStringLiteral("/loginForm"), [](const orvella::navigation::RouteSettings&) {
            return orvella::test::standInPage(QStringLiteral("signIn"));
        });
        nav->setRoutes(routes);
        // Lies below the page under test, so that going back from that page has somewhere to land.
        nav->push(orvella::test::standInPage(QStringLiteral("home")));
        show();
    }

    // Returns false if the record has not arrived when the wait gives up, so the caller should
    // check the result.
    bool signedIn()
    {
        container.read(orvella::businessInfoProvider);
        return orvella::test::waitUntil(
            [&] { return container.read(orvella::businessInfoProvider).hasData(); });
    }

    // Pushes page (under name) and lets it settle.
    template <class T> T* open(QWidget* page, const QString& name = {})
    {
        // The flush runs the frame work queued by the push, and the drain handles the events that
        // follow. The result is null if page is not a T.
        nav->push(page, orvella::navigation::RouteSettings { name, {} });
        frames.flush();
        orvella::test::drainEvents();
        return qobject_cast<T*>(page);
    }

    // An empty string can mean no notice at all as well as a notice without text.
    QString notice() const { return overlay.notice() ? overlay.notice()->text : QString(); }
    bool noticeIsError() const
    {
        return overlay.notice() && overlay.notice()->kind == orvella::ui::LoadingOverlay::NoticeKind::Error;
    }
};

} // namespace settings_test
