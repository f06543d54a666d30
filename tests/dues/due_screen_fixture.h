#pragma once

#include "core/crud/client_session_provider.h"
#include "core/crud/loading_overlay_port.h"
#include "core/documents/document_feedback.h"
#include "core/session/business_info_provider.h"
#include "core/widgets/overlay_dialog.h"
#include "support/request_barrier.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include <optional>

namespace dues_test {

using orvella::test::FakeResponse;

// The loading overlay as the repositories and the documents reach it, recording its notices
// ("busy:", "success:", "error:", "dismiss").
class OverlayPort final : public orvella::crud::LoadingOverlayPort, public orvella::DocumentFeedback {
public:
    explicit OverlayPort(orvella::ui::LoadingOverlay& overlay)
        : m_overlay(overlay)
    {
    }
    void showBusy(const QString& status) override
    {
        log(QStringLiteral("busy:") + status);
        m_overlay.show(status);
    }
    void dismissBusy() override
    {
        log(QStringLiteral("dismiss"));
        m_overlay.dismiss();
    }
    void showOverlayNotice(bool success, const QString& text) override
    {
        log((success ? QStringLiteral("success:") : QStringLiteral("error:")) + text);
        success ? m_overlay.showSuccess(text) : m_overlay.showError(text);
    }
    void showStatus(const QString& text) override { m_overlay.show(text); }
    void showSuccess(const QString& text) override { m_overlay.showSuccess(text); }
    void showError(const QString& text) override { m_overlay.showError(text); }
    void dismiss() override { m_overlay.dismiss(); }

    QStringList events;

private:
    void log(const QString& event) { events.append(event); }
    orvella::ui::LoadingOverlay& m_overlay;
};

inline const QByteArray kParties = R"({"message":"ok","data":[
  {"id":1,"name":"Asha Stores","type":"Retailer","due":150.5,"phone":"0181","email":"asha@example.com",
   "wallet":0,"billing_address":{"city":"Pune","country":"India"}},
  {"id":2,"name":"Kofi","type":"Wholesaler","due":0},
  {"id":4,"name":"Metro Supply","type":"Supplier","due":1250,"wallet":12.5},
  {"id":6,"name":"walk-up","type":"RETAILER","due":0.01},
  {"id":7,"type":"Dealer","due":-5}
]})";

// A signed-in user in a 1440 x 900 window over the fake server. visibility: the user's
// permission matrix (empty: the owner, full access); businessExtras: more members of the
// business record ("branch_count":2, say).
struct DueScreen : orvella::test::ScreenWindowFixture {
    OverlayPort port { overlay };
    QStringList notices; // the overlay's toasts, "error:…" and "success:…"

    // business: the business record's answer; signedIn: wait for it before the test goes on.
    explicit DueScreen(const QByteArray& visibility = {}, const QByteArray& businessExtras = {},
        const QByteArray& parties = kParties, std::optional<FakeResponse> business = std::nullopt, bool signedIn = true)
        : ScreenWindowFixture(false)
    {
        storeToken(QStringLiteral("tok"));
        container.read(orvella::crud::clientSessionProvider).setState(&sessionContext);
        container.read(orvella::crud::loadingOverlayPortProvider).setState(&port);
        context.documentFeedback = &port;
        const QByteArray user = visibility.isEmpty() ? QByteArray(R"({"id":1})")
                                                     : QByteArray(R"({"id":3,"visibility":)") + visibility + '}';
        server.on("GET", "/api/v1/business",
            business.value_or(FakeResponse::json(
                R"({"message":"ok","data":{"companyName":"Kiosk",)" + businessExtras + R"("user":)" + user + "}}")));
        server.on("GET", "/api/v1/parties", FakeResponse::json(parties));
        server.on("GET", "/api/v1/banks", FakeResponse::json(R"({"data":[{"id":7,"name":"City Bank"}]})"));
        server.on("GET", "/api/v1/summary", FakeResponse::json(R"({"data":{}})"));
        server.on("GET", "/api/v1/sales", FakeResponse::json(R"({"data":[]})"));
        server.on("GET", "/api/v1/purchase", FakeResponse::json(R"({"data":[]})"));
        server.on("GET", "/api/v1/dues", FakeResponse::json(R"({"data":[]})"));
        QObject::connect(&overlay, &orvella::ui::LoadingOverlay::changed, &overlay, [this] {
            if (const auto notice = overlay.notice()) {
                static const char* kinds[] = { "success:", "error:", "info:", "toast:" };
                const QString entry = QString::fromLatin1(kinds[int(notice->kind)]) + notice->text;
                if (notices.isEmpty() || notices.last() != entry)
                    notices.append(entry);
            }
        });
        show();
        if (!signedIn)
            return;
        container.read(orvella::businessInfoProvider);
        QVERIFY(orvella::test::waitUntil([&] { return container.read(orvella::businessInfoProvider).hasData(); }));
    }

    // Pushes page over a first page named "opener".
    template <class Page> Page* open(Page* page)
    {
        [[maybe_unused]] auto first = nav->push(orvella::test::standInPage(QStringLiteral("opener")));
        [[maybe_unused]] auto shown = nav->push(page);
        orvella::test::drainEvents();
        return page;
    }

    template <class W = QWidget> W* child(const char* name) const
    {
        return window.findChild<W*>(QString::fromLatin1(name));
    }
    QString text(const char* name) const
    {
        auto* label = child<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none: %1>").arg(QString::fromLatin1(name));
    }
    void click(QWidget* widget)
    {
        QVERIFY(widget);
        QVERIFY(orvella::test::waitUntil([&] { return widget->isVisible(); }));
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    void click(const char* name) { click(child(name)); }

    // Whether the stack that holds the page named loadingName shows another page by now.
    bool pastLoading(const char* loadingName) const
    {
        QWidget* loading = child(loadingName);
        auto* stack = loading ? qobject_cast<QStackedWidget*>(loading->parentWidget()) : nullptr;
        return stack && stack->currentWidget() != loading;
    }
    // Whether the payment rows have their types (the bank list has been handled).
    bool paymentTypesLoaded() const
    {
        QWidget* banks = child("paymentBanksLoading");
        return banks && banks->isHidden();
    }
    // Whether the due collection shown is ready to be used as a user would: the business record
    // shown, the party's invoices handled (listed or failed) and the payment types loaded.
    bool collectionReady() const
    {
        return pastLoading("dueCollectionLoading") && pastLoading("dueInvoiceLoading") && paymentTypesLoaded();
    }
    orvella::OverlayDialog* dialog() { return orvella::OverlayDialog::topmost(&window); }
};

} // namespace dues_test
