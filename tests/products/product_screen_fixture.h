/*
 * Sets up a signed-in window with a fixed clock for product screen tests, and gives short ways to
 * read what a screen did. Feedback sent through the repositories' overlay port lands in the
 * fixture's own overlay, where overlayNotice() and overlayError() read it back. Tests supply the
 * product list with answerProducts(), then push their own pages and check requests, opened files,
 * dialogs and table columns.
 */
#pragma once

#include "documents/fakes.h"

#include "core/crud/client_session_provider.h"
#include "core/platform/fakes/fake_clock.h"
#include "core/platform/fakes/fake_file_opener.h"
#include "core/ui/loading_overlay.h"
#include "core/widgets/overlay_dialog.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

namespace product_screens_test {

// The loading overlay as the repositories reach it, over the fixture's overlay.
class OverlayPortOver final : public orvella::crud::LoadingOverlayPort {
public:
    // Only a reference is kept, so the overlay must outlive this object.
    explicit OverlayPortOver(orvella::ui::LoadingOverlay& overlay)
        : m_overlay(overlay)
    {
    }
    void showBusy(const QString& status) override { m_overlay.show(status); }
    void dismissBusy() override { m_overlay.dismiss(); }
    void showOverlayNotice(bool success, const QString& text) override
    {
        if (success)
            m_overlay.showSuccess(text);
        else
            m_overlay.showError(text);
    }

private:
    orvella::ui::LoadingOverlay& m_overlay;
};

// A signed-in user of "Kiosk" in a 1440 x 900 window against the fake server, with the clock
// at 2025-03-10 15:00 UTC. visibility: the user's permission matrix (empty: the owner).
struct ProductScreen : orvella::test::ScreenWindowFixture {
    orvella::test::TestFeedback documents;
    // The overlay belongs to the base class, which is built before this member, so binding to it
    // here is valid.
    OverlayPortOver overlayPort { overlay };

    explicit ProductScreen(const QByteArray& visibility = {}, const QByteArray& businessData = {})
        : ScreenWindowFixture(false)
    {
        storeToken(QStringLiteral("tok"));
        container.read(orvella::crud::clientSessionProvider).setState(&sessionContext);
        fakes.clock->setNow(QDateTime(QDate(2025, 3, 10), QTime(15, 0), Qt::UTC));
        context.documentFeedback = &documents;
        container.read(orvella::crud::loadingOverlayPortProvider).setState(&overlayPort);
        const QByteArray user = visibility.isEmpty()
            ? QByteArray(R"({"id":1})")
            : QByteArray(R"({"id":3,"visibility":)") + visibility + '}';
        // businessData is the inside of the data object, without braces or a trailing comma,
        // because the user is appended after it: "companyName":"Kiosk" becomes
        // {"companyName":"Kiosk","user":{"id":1}}.
        const QByteArray data
            = businessData.isEmpty() ? QByteArray(R"("companyName":"Kiosk")") : businessData;
        server.on("GET", "/api/v1/business",
            orvella::test::FakeResponse::json(
                R"({"message":"ok","data":{)" + data + R"(,"user":)" + user + "}}"));
    }

    void answerProducts(const QByteArray& products, double total = 0, int status = 200)
    {
        // products goes between the array brackets, so it is a comma-separated run of objects, and
        // empty text gives an empty list. The total is written with up to six significant digits:
        // 1250.5 stays whole, but 1234567 goes out as 1.23457e+06.
        server.on("GET", "/api/v1/products",
            orvella::test::FakeResponse::json(status,
                R"({"message":"ok","total_stock_value":)" + QByteArray::number(total) + R"(,"data":[)"
                    + products + "]}"));
    }

    qsizetype requestsTo(const QByteArray& method, const QString& path) const
    {
        return server.requestsTo(method, path).size();
    }

    orvella::OverlayDialog* dialog() { return orvella::OverlayDialog::topmost(&window); }

    QString openedFile() const
    {
        // Gives the last opened file's name without its folder, so tests need not know the path.
        return fakes.fileOpener->opened.isEmpty() ? QString()
                                                  : QFileInfo(fakes.fileOpener->opened.last()).fileName();
    }

    QString overlayNotice() const { return overlay.notice() ? overlay.notice()->text : QString(); }

    QString overlayError() const
    {
        // A success notice gives an empty string here, though overlayNotice() would return its
        // text.
        const auto notice = overlay.notice();
        return notice && notice->kind == orvella::ui::LoadingOverlay::NoticeKind::Error ? notice->text
                                                                                        : QString();
    }

    // Null when the current page is of another type, so it also serves to check which page is on
    // top.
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
    QVERIFY(widget);
    // The position is in the widget's own coordinates, hence rect() and not geometry().
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The texts of one column of a model, in row order.
inline QStringList column(const QAbstractItemModel* model, int column, int role = Qt::DisplayRole)
{
    // A cell without data adds an empty string, so the list has one entry for each top-level row
    // and its indexes match the row numbers.
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, column).data(role).toString();
    return out;
}

} // namespace product_screens_test
