// The invoice format screen driven as a user would, against the fake server: the template
// list, the preview picture, the share link, "Set as Default", Print, Share and Copy.
#include "core/platform/channels.h"
#include "core/platform/fakes/fake_html_to_pdf.h"
#include "core/platform/html_to_pdf_process.h"
#include "core/platform/fakes/fake_print_dialog.h"
#include "core/platform/fakes/fake_share_service.h"
#include "invoices/logic/invoice_api_repo.h"
#include "invoices/logic/invoice_format_rules.h"
#include "invoices/ui/templates/invoice_format_screens.h"
#include "invoices/ui/templates/invoice_format_view.h"
#include "invoices/ui/templates/invoice_preview_box.h"
#include "support/request_barrier.h"
#include "support/fake_response.h"
#include "support/screen_window_fixture.h"
#include "support/wait.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace orvella;
using namespace orvella::invoices;
using namespace orvella::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Encodes a solid 40 by 60 picture in memory, so the servers can answer with a real PNG that the
// preview box is able to decode without a picture file on disk.
QByteArray png(const QColor& colour = Qt::red)
{
    QImage image(40, 60, QImage::Format_RGB32);
    // An image made from a size alone starts with undefined pixels, so it has to be filled before
    // it is encoded.
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes and must be open for writing before save() is given
    // it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// invoice_3 is the server's default, and invoice_1, which the built-in list has, is left out. That
// lets a test tell the server's list from the built-in one. No entry has an image_url, so the
// picture's path has to be worked out from the template's id.
const QByteArray kSettings = "{\"message\":\"ok\",\"invoice_size\":\"invoice_3\",\"available_templates\":["
    "  {\"id\":\"invoice_2\",\"name\":\"Classic\"},{\"id\":\"invoice_3\",\"name\":\"Modern\"},{\"id\":\"a4\",\"name\":\"Full page\"}]}";

// A signed-in user with the format screen's server answers; overlay notices are recorded as
// "success:…" and "error:…".
struct FormatScreen : ScreenWindowFixture
{
    // The same notice twice in a row is kept once, so tests ask whether a text is contained and do
    // not count entries.
    QStringList notices;
    // Read afresh at each permission check, so a test may clear it after the fixture is built.
    QStringList rights { QString::fromLatin1(kInvoiceSettingsPermission) };

    // Sets up the token, the permission check and the routes before the window is shown. A test
    // that needs another answer registers the same method and path again before open(), and its
    // answer then replaces the one given here.
    FormatScreen()
        : ScreenWindowFixture(false)
    {
        storeToken(u"tok"_s);
        sessionContext.setPermissionCheck([this](const QString& key) { return rights.contains(key); });
        server.on("GET", u"/api/v1/invoice-settings"_s, FakeResponse::json(kSettings));
        // HTML is keyed by template id here, and invoice_2 alone has an entry. The HTML of
        // invoice_3 can come only from the single-invoice route below, so a test can tell which of
        // the two answers was used.
        server.on("GET", u"/api/v1/sales/41/all-invoice-html"_s,
                  FakeResponse::json("{\"data\":{\"invoice_2\":\"<p>Classic 41</p>\"}}"));
        server.on("GET", u"/api/v1/sales/41/invoice-html"_s,
                  FakeResponse::json("{\"html\":\"<p>Modern 41</p>\",\"share_url\":\"https://pos.test/i/41?t=3\"}"));
        // Answers paths that have no route of their own, which is how the preview pictures on this
        // server are served.
        server.setDefaultResponse(FakeResponse::text(200, png(), "image/png"));
        QObject::connect(&overlay, &ui::LoadingOverlay::changed, &overlay, [this] {
            // The overlay also signals changes that carry no notice, and those are skipped. A
            // repeated signal for the notice recorded last is dropped by the comparison with
            // last().
            if (const auto notice = overlay.notice()) {
                const QString entry = (notice->kind == ui::LoadingOverlay::NoticeKind::Success ? u"success:"_s : u"error:"_s)
                    + notice->text;
                if (notices.isEmpty() || notices.last() != entry)
                    notices.append(entry);
            }
        });
        show();
    }

    // Opens the screen and returns once its loading indicator is hidden, or returns null when the
    // current page is not the format view. The default sale 41 matches the sale in the fixture's
    // routes. Other answers, such as the share link, may still be on their way, so tests wait for
    // those themselves.
    InvoiceFormatView* open(std::optional<qint64> sale = 41, std::optional<QString> number = u"INV-41"_s)
    {
        showInvoiceFormat(context, sale, number);
        auto* view = qobject_cast<InvoiceFormatView*>(nav->currentPage());
        // The indicator has to exist and be hidden; one that cannot be found does not count as
        // finished loading.
        if (view)
            waitUntil([&] { return find<QWidget>("invoiceFormatLoading") && !find<QWidget>("invoiceFormatLoading")->isVisible(); });
        return view;
    }

    // Null when the template has no row, which tests use to check that a template is not listed.
    QWidget* row(const QString& id) const { return window.findChild<QWidget*>(u"invoiceFormatRow_"_s + id); }
    // False for a missing row, a missing mark and a hidden mark alike. A negative check therefore
    // says nothing about whether the row exists, and tests that care look up row() separately.
    bool marked(const QString& id, const char* mark) const
    {
        QWidget* r = row(id);
        QWidget* child = r ? r->findChild<QWidget*>(QString::fromLatin1(mark)) : nullptr;
        return child && child->isVisible();
    }
    QString text(const char* name) const
    {
        auto* label = find<QLabel>(name);
        return label ? label->text() : u"<none>"_s;
    }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    // Matches on the path without the query, so requests for different templates are counted
    // together; the template is then read from the query of each one.
    QList<RecordedRequest> singles() const { return server.requestsTo("GET", u"/api/v1/sales/41/invoice-html"_s); }
};

// Waits for the widget to be visible, then clicks its centre. QVERIFY returns from this helper
// alone: on failure the test is marked as failed, but the calling function carries on with its
// next line.
void click(QWidget* widget)
{
    QVERIFY(widget);
    QVERIFY(waitUntil([&] { return widget->isVisible(); }));
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
}

} // namespace

// The first three tests check plain functions on a table of inputs. The others each build their
// own FormatScreen, so routes, recorded requests and notices start afresh for every data row.
class TestInvoiceFormat final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("subtitle");
        // The badge is the id without "invoice_", in upper case and after a "#"; the subtitle puts
        // "Template " in front of the same text.
        QTest::newRow("numbered") << "invoice_3" << "#3" << "Template #3";
        // a4 is a special case with its own wording and no "#".
        QTest::newRow("a4") << "a4" << "A4" << "Full Page Standard";
        QTest::newRow("thermal") << "3_inch_80mm" << "#3_INCH_80MM" << "Template #3_INCH_80MM";
        // "invoice_" is taken out wherever it stands, not just at the start: classic_invoice_x
        // becomes classic_x and then CLASSIC_X.
        QTest::newRow("server's own") << "classic_invoice_x" << "#CLASSIC_X" << "Template #CLASSIC_X";
    }
    void rowTexts()
    {
        QFETCH(QString, id);
        QFETCH(QString, badge);
        QFETCH(QString, subtitle);
        QCOMPARE(templateBadge(id), badge);
        QCOMPARE(templateSubtitle(id), subtitle);
    }

    // A text that starts with an address, once trimmed, is kept whole. In other texts the address
    // is searched for and cut out, and a text without one comes back trimmed.
    void cleanLinks_data()
    {
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("http, trimmed") << "  http://pos.test/i/1 \n" << "http://pos.test/i/1";
        // The comma belongs to the query here and must survive, whereas in the next row a comma
        // ends the address.
        QTest::newRow("https kept whole") << "https://pos.test/i/1?a=1,b" << "https://pos.test/i/1?a=1,b";
        QTest::newRow("object as text") << "{url: https://pos.test/i/2, expires: 3}" << "https://pos.test/i/2";
        QTest::newRow("no address") << "41" << "41";
        QTest::newRow("blank") << "   " << "";
    }
    void cleanLinks()
    {
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        QCOMPARE(extractCleanUrl(sent), shown);
    }

    // Two separate decisions per address: whether the picture may be fetched at all, and whether
    // the session's token may go with the request. A picture on a foreign host is fetched, but
    // without the token.
    void tokenOnlyToTheServer_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("fetched");
        QTest::addColumn<bool>("withToken");
        QTest::newRow("the server") << "%1/assets/images/invoices/invoice_1.png" << true << true;
        // The host alone is not enough to receive the token; the port has to match too.
        QTest::newRow("same host, other port") << "http://127.0.0.1:1/x.png" << true << false;
        QTest::newRow("another host") << "https://cdn.example.com/x.png" << true << false;
        QTest::newRow("file") << "file:///etc/passwd" << false << false;
        QTest::newRow("data") << "data:image/png;base64,AAAA" << false << false;
        QTest::newRow("no scheme") << "assets/x.png" << false << false;
    }
    void tokenOnlyToTheServer()
    {
        QFETCH(QString, address);
        QFETCH(bool, fetched);
        QFETCH(bool, withToken);
        FakeServer server;
        // isConfiguredServer() compares with the configured domain, so that has to point at this
        // fake before the question is asked. The fake's address is known only at run time, which
        // is why the table holds %1 in its place.
        APIConfig::overrideDomain(server.baseUrl().toString());
        const QUrl url(QString(address).replace(u"%1"_s, server.baseUrl().toString()));
        QCOMPARE(isFetchablePicture(url), fetched);
        QCOMPARE(isConfiguredServer(url), withToken);
    }

    void showsTheServersTemplates()
    {
        FormatScreen f;
        QVERIFY(f.open());
        QVERIFY(f.row(u"invoice_2"_s) && f.row(u"invoice_3"_s) && f.row(u"a4"_s));
        // invoice_1 is in the built-in list, so its absence shows that the server's list replaces
        // that list and is not added to it.
        QVERIFY(!f.row(u"invoice_1"_s));
        QVERIFY(f.marked(u"invoice_3"_s, "invoiceFormatDefaultBadge"));
        QVERIFY(f.marked(u"invoice_3"_s, "invoiceFormatCheck"));
        QVERIFY(!f.marked(u"invoice_2"_s, "invoiceFormatDefaultBadge"));
        QCOMPARE(f.text("invoiceFormatPreviewTitle"), u"Modern Preview"_s);
        QCOMPARE(f.text("invoiceFormatNameBadge"), u"MODERN"_s);
        // The link comes with the answer to the single-invoice request, which may arrive after the
        // loading indicator has gone.
        QVERIFY(waitUntil([&] { return f.text("invoiceFormatLink") == u"https://pos.test/i/41?t=3"_s; }));
        QCOMPARE(f.button("invoiceFormatDefault")->text(), u"\u2714 Default Format"_s);
        // The selected template is already the default, so there is nothing to set.
        QVERIFY(!f.button("invoiceFormatDefault")->isEnabled());
        // The selected template's own invoice, and all of them, each with the session's token.
        QCOMPARE(f.singles().size(), 1);
        QCOMPARE(f.singles().first().queryValue(u"template"_s), u"invoice_3"_s);
        QCOMPARE(f.singles().first().header("Authorization"), "Bearer tok"_ba);
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", u"/api/v1/sales/41/all-invoice-html"_s).size() == 1; }));
        // The preview picture of the template by its id, from the server.
        auto* preview = f.find<InvoicePreviewBox>("invoiceFormatPreview");
        QVERIFY(waitUntil([&] { return preview->state() == InvoicePreviewBox::State::Shown; }));
        const auto pictures = f.server.requestsTo("GET", u"/assets/images/invoices/invoice_3.png"_s);
        QCOMPARE(pictures.size(), 1);
        QCOMPARE(pictures.first().header("Authorization"), "Bearer tok"_ba);
        f.shot(u"invoice_format"_s);
    }

    // Settings answers that bring no usable list, with what the screen falls back to. The built-in
    // rows are expected in each case; the cases differ in what is selected, what the title says
    // and whether a default is known.
    void settingsShapes_data()
    {
        QTest::addColumn<FakeResponse>("settings");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("defaultButton");
        QTest::addColumn<QString>("picture");
        // With no settings there is no known default: invoice_1 is selected, but the button still
        // offers to set it.
        QTest::newRow("unreadable: built-in list, nothing default")
            << FakeResponse::json(500, "{\"message\":\"down\"}") << "invoice_1" << "Invoice Format 1 Preview"
            << "\U0001F516 Set as Default" << "/assets/images/invoices/invoice_1.png";
        // The a4 picture lies under another folder and name than the "invoices/<id>.png" of the
        // other templates.
        QTest::newRow("empty list: built-in list, server's default")
            << FakeResponse::json("{\"invoice_size\":\"a4\",\"available_templates\":[]}") << "a4"
            << "Invoice Format A4 Preview" << "\u2714 Default Format" << "/assets/images/logo/a4-new-invoice.png";
        // The server's default stays selected although no row stands for it, and its id serves as
        // the name in the title.
        QTest::newRow("default not in the list")
            << FakeResponse::json("{\"invoice_size\":\"2_inch_58mm\"}") << "2_inch_58mm" << "2_inch_58mm Preview"
            << "\u2714 Default Format" << "/assets/images/invoices/2_inch_58mm.png";
    }
    void settingsShapes()
    {
        QFETCH(FakeResponse, settings);
        QFETCH(QString, selected);
        QFETCH(QString, title);
        QFETCH(QString, defaultButton);
        QFETCH(QString, picture);
        FormatScreen f;
        // Has to come before open(), which is when the settings are requested.
        f.server.on("GET", u"/api/v1/invoice-settings"_s, settings);
        auto* view = f.open();
        QVERIFY(view);
        for (const InvoiceTemplateItem& item : defaultInvoiceTemplates())
            QVERIFY2(f.row(item.id), qPrintable(item.id));
        QCOMPARE(view->selectedTemplateId(), selected);
        QCOMPARE(f.text("invoiceFormatPreviewTitle"), title);
        QCOMPARE(f.button("invoiceFormatDefault")->text(), defaultButton);
        // The expected state is read from the expected text: "Set as Default" does not contain
        // "Default Format", so that button must be enabled, and the check-marked text means
        // disabled.
        QCOMPARE(f.button("invoiceFormatDefault")->isEnabled(), !defaultButton.contains(u"Default Format"_s));
        // A selected id that is no row marks no row.
        int checked = 0;
        for (const InvoiceTemplateItem& item : defaultInvoiceTemplates())
            checked += f.marked(item.id, "invoiceFormatCheck") ? 1 : 0;
        // row() is null for 2_inch_58mm, so no check mark is expected there; invoice_1 and a4
        // expect exactly one.
        QCOMPARE(checked, f.row(selected) ? 1 : 0);
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", picture).size() == 1; }));
    }

    void selectingLoadsOnceAndFormsALink()
    {
        FormatScreen f;
        // An answer without share_url, so the screen has to form the link itself.
        f.server.on("GET", u"/api/v1/sales/41/invoice-html"_s, FakeResponse::json("{\"html\":\"<p>x</p>\"}"));
        auto* view = f.open();
        QVERIFY(view);
        QCOMPARE(f.singles().size(), 1);
        click(f.row(u"invoice_2"_s));
        QCOMPARE(view->selectedTemplateId(), u"invoice_2"_s);
        QVERIFY(f.marked(u"invoice_2"_s, "invoiceFormatCheck"));
        QVERIFY(!f.marked(u"invoice_3"_s, "invoiceFormatCheck"));
        // Selection and default are separate states: choosing a row moves the check mark and
        // leaves the default badge where it was.
        QVERIFY(f.marked(u"invoice_3"_s, "invoiceFormatDefaultBadge"));
        QVERIFY(waitUntil([&] { return f.singles().size() == 2; }));
        QCOMPARE(f.singles().last().queryValue(u"template"_s), u"invoice_2"_s);
        // The server gave no link: the one formed here, the template percent-encoded.
        QCOMPARE(f.text("invoiceFormatLink"), f.server.baseUrl().toString() + u"/business/get-invoice/41?template=invoice_2"_s);
        QCOMPARE(f.text("invoiceFormatPreviewTitle"), u"Classic Preview"_s);
        QCOMPARE(f.button("invoiceFormatDefault")->text(), u"\U0001F516 Set as Default"_s);
        // Tapping the selected row again asks for nothing.
        click(f.row(u"invoice_2"_s));
        // Waits until requests already sent have reached the server. Without this, the count below
        // could still be 2 merely because a third request had not arrived yet.
        QVERIFY(sentRequestsArrived(f.server));
        QCOMPARE(f.singles().size(), 2);
    }

    // The id holds "&", "=", a space and "+", characters that would split or change a query if
    // sent as they are. Escaped, a&b=c d+e becomes a%26b%3Dc%20d%2Be, both in the request and in
    // the link formed on the screen.
    void aTemplateIdIsEscapedEverywhere()
    {
        FormatScreen f;
        f.server.on("GET", u"/api/v1/invoice-settings"_s,
                    FakeResponse::json("{\"invoice_size\":\"a&b=c d+e\",\"available_templates\":[{\"id\":\"a&b=c d+e\",\"name\":\"Odd\"}]}"));
        f.server.on("GET", u"/api/v1/sales/41/invoice-html"_s, FakeResponse::json("{\"html\":\"<p>x</p>\"}"));
        QVERIFY(f.open());
        QCOMPARE(f.singles().size(), 1);
        // Compares the raw query, since a decoded value would not show how the characters were
        // sent.
        QCOMPARE(f.singles().first().rawQuery, "template=a%26b%3Dc%20d%2Be"_ba);
        QVERIFY(f.text("invoiceFormatLink").endsWith(u"/business/get-invoice/41?template=a%26b%3Dc%20d%2Be"_s));
    }

    // "moved" tells whether the default badge ends up on a4. The rows separate a save accepted by
    // the server, one refused by it and one stopped before a request is made.
    void setAsDefault_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("notice");
        QTest::newRow("saved") << FakeResponse::json("{\"message\":\"Saved\"}") << true << true
                               << "success:Default invoice format updated!";
        // The status decides: a 200 answer counts as saved even when its body cannot be read as
        // JSON.
        QTest::newRow("saved, body not JSON") << FakeResponse::text(200, "OK", "text/plain") << true << true
                                              << "success:Default invoice format updated!";
        QTest::newRow("refused") << FakeResponse::json(422, "{\"message\":\"Unknown template\"}") << true << false
                                 << "error:Unknown template";
        // The server would accept this save, so the error can come only from the permission check
        // on the client.
        QTest::newRow("no right") << FakeResponse::json("{\"message\":\"Saved\"}") << false << false
                                  << "error:Permission denied";
    }
    void setAsDefault()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, right);
        QFETCH(bool, moved);
        QFETCH(QString, notice);
        FormatScreen f;
        if (!right)
            f.rights.clear();
        f.server.on("POST", u"/api/v1/invoice-settings/update"_s, answer);
        auto* view = f.open();
        QVERIFY(view);
        // invoice_3 is already the default and its button is disabled, so another template has to
        // be selected first.
        click(f.row(u"a4"_s));
        click(f.button("invoiceFormatDefault"));
        QVERIFY(waitUntil([&] { return f.notices.contains(notice); }));
        const auto posts = f.server.requestsTo("POST", u"/api/v1/invoice-settings/update"_s);
        // Without the right, nothing may be sent at all.
        QCOMPARE(posts.size(), right ? 1 : 0);
        if (right)
            QCOMPARE(posts.first().formField(u"invoice_size"_s), u"a4"_s);
        // The badge and the view's default change together, and only after an accepted save;
        // otherwise both stay on invoice_3.
        QCOMPARE(f.marked(u"a4"_s, "invoiceFormatDefaultBadge"), moved);
        QCOMPARE(f.marked(u"invoice_3"_s, "invoiceFormatDefaultBadge"), !moved);
        QCOMPARE(view->defaultTemplateId(), moved ? u"a4"_s : u"invoice_3"_s);
        QCOMPARE(f.button("invoiceFormatDefault")->isEnabled(), !moved);
        QCOMPARE(f.button("invoiceFormatDefault")->text(),
                 moved ? u"\u2714 Default Format"_s : u"\U0001F516 Set as Default"_s);
    }

    // Follows a print job from the stored HTML through the PDF converter to the print dialog. The
    // single-invoice answer carries no HTML here, so the text printed must be the one received
    // with all the invoices.
    void printsTheServersHtml()
    {
        FormatScreen f;
        f.server.on("GET", u"/api/v1/sales/41/invoice-html"_s, FakeResponse::json("{\"share_url\":\"https://pos.test/i/41\"}"));
        QVERIFY(f.open());
        // invoice_2's HTML came with all the invoices: no further request.
        QVERIFY(waitUntil([&] { return f.server.requestsTo("GET", u"/api/v1/sales/41/all-invoice-html"_s).size() == 1; }));
        // Lets the requests made on opening arrive first, so the count of two below stands for the
        // opening and the click on invoice_2.
        QVERIFY(sentRequestsArrived(f.server));
        click(f.row(u"invoice_2"_s));
        QVERIFY(waitUntil([&] { return f.singles().size() == 2; }));
        // With the routes gone, a request made while printing could not bring the HTML, so the job
        // has to use what is already held.
        f.server.removeRoutes();
        click(f.button("invoiceFormatPrint"));
        QVERIFY(waitUntil([&] { return f.fakes.printDialog->jobs.size() == 1; }));
        // The job name is "Invoice_", the template id and the sale id, which is why "invoice"
        // appears twice.
        QCOMPARE(f.fakes.printDialog->jobs.first().jobName, u"Invoice_invoice_2_41"_s);
        QCOMPARE(f.fakes.htmlToPdf->documents, QStringList { u"<p>Classic 41</p>"_s });
        // A4 with 2 cm margins, and the server the only place the document may reach.
        const QPageLayout layout = f.fakes.htmlToPdf->layouts.first();
        QCOMPARE(layout.pageSize().id(), QPageSize::A4);
        // 2 cm is 20 / 25.4 * 72 = 56.69 points; the tolerance allows for the rounding of that
        // figure.
        QVERIFY(qAbs(layout.margins(QPageLayout::Point).left() - 56.69) < 0.01);
        QVERIFY(qAbs(layout.margins(QPageLayout::Point).bottom() - 56.69) < 0.01);
        QCOMPARE(f.fakes.htmlToPdf->origins.first(), f.server.baseUrl());
        QCOMPARE(f.singles().size(), 2);
        QVERIFY(f.button("invoiceFormatPrint")->isEnabled());
    }

    // Three places where printing can stop: no HTML to print, a converter that reports a failure,
    // and a converter process that ends early. In each of them the user must get a notice and no
    // print job may start.
    void printFailures_data()
    {
        QTest::addColumn<QByteArray>("single");
        QTest::addColumn<QString>("renderFailure");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("helper"); // a shell line run as the printing helper
        QTest::newRow("no HTML anywhere") << "{\"share_url\":\"https://pos.test/i/1\"}"_ba << QString()
                                          << "error:No content available to print" << QString();
        QTest::newRow("rendering fails") << "{\"html\":\"<p>x</p>\"}"_ba << "The document took too long to load."
                                         << "error:Print error: The document took too long to load." << QString();
        QTest::newRow("the printing helper exits at once")
            << "{\"html\":\"<p>x</p>\"}"_ba << QString()
            << "error:Print error: " + HtmlToPdfProcess::stoppedText() << u"exit 3"_s;
    }
    void printFailures()
    {
        QFETCH(QByteArray, single);
        QFETCH(QString, renderFailure);
        QFETCH(QString, notice);
        QFETCH(QString, helper);
        FormatScreen f;
        // Closes the other source of HTML, so the "single" column alone decides whether there is
        // something to print.
        f.server.on("GET", u"/api/v1/sales/41/all-invoice-html"_s, FakeResponse::json(500, "{}"));
        f.server.on("GET", u"/api/v1/sales/41/invoice-html"_s, FakeResponse::json(single));
        if (!renderFailure.isEmpty())
            f.fakes.htmlToPdf->failure = renderFailure;
        if (!helper.isEmpty()) {
            // Puts the real process-based converter in place of the fake one and has it run
            // "/bin/sh -c" with the row's line. "exit 3" ends the process without a PDF. This row
            // needs a system that has /bin/sh.
            f.registry.publish(QString::fromLatin1(channels::htmlToPdf),
                               new HtmlToPdfProcess(u"/bin/sh"_s, { u"-c"_s, helper }));
        }
        QVERIFY(f.open());
        click(f.button("invoiceFormatPrint"));
        QVERIFY(waitUntil([&] { return f.notices.contains(notice); }));
        QVERIFY(f.fakes.printDialog->jobs.isEmpty());
        // A failure must not leave the button disabled, or the user could not try again.
        QVERIFY(waitUntil([&] { return f.button("invoiceFormatPrint")->isEnabled(); }));
    }

    // The number travels as a QVariant so that an invalid one can stand for a sale opened without
    // a number.
    void sharesAndCopiesTheLink_data()
    {
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("subject");
        QTest::newRow("with number") << QVariant(u"INV-41"_s) << "View Invoice #INV-41:\nhttps://pos.test/i/41?t=3"
                                     << "Invoice #INV-41";
        QTest::newRow("without number") << QVariant() << "View Invoice:\nhttps://pos.test/i/41?t=3" << "Invoice";
    }
    void sharesAndCopiesTheLink()
    {
        QFETCH(QVariant, number);
        QFETCH(QString, text);
        QFETCH(QString, subject);
        FormatScreen f;
        const std::optional<QString> invoiceNumber = number.isValid() ? std::optional(number.toString()) : std::nullopt;
        QVERIFY(f.open(41, invoiceNumber));
        // Sharing uses the link as it stands at the click, so the server's https link has to be in
        // place first.
        QVERIFY(waitUntil([&] { return f.text("invoiceFormatLink").startsWith(u"https://"_s); }));
        click(f.button("invoiceFormatShare"));
        QCOMPARE(f.fakes.share->texts.size(), 1);
        QCOMPARE(f.fakes.share->texts.first().text, text);
        QCOMPARE(f.fakes.share->texts.first().subject, subject);
        // Both rows copy the same link, so text left from the row before would satisfy the next
        // check if the clipboard were not emptied.
        QGuiApplication::clipboard()->clear();
        click(f.button("invoiceFormatCopy"));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"https://pos.test/i/41?t=3"_s);
        QVERIFY(f.notices.contains(u"success:Invoice link copied to clipboard!"_s));
        // Makes the fake share service report failure, to reach the error path with the same
        // button.
        f.fakes.share->textResult = false;
        click(f.button("invoiceFormatShare"));
        QVERIFY(f.notices.contains(u"error:Could not share: The link could not be shared."_s));
        QVERIFY(f.button("invoiceFormatShare")->isEnabled());
    }

    // Without a sale there is no link or HTML to give out, so those controls are hidden, while
    // choosing a template and setting the default go on working.
    void withoutASaleNothingOfASaleIsHandedOut()
    {
        FormatScreen f;
        QVERIFY(f.open(std::nullopt, std::nullopt));
        QVERIFY(f.row(u"invoice_3"_s));
        for (const char* name : { "invoiceFormatShare", "invoiceFormatCopy", "invoiceFormatPrint", "invoiceFormatLink",
                                  "invoiceFormatCopyIcon" })
            QVERIFY2(!f.find<QWidget>(name)->isVisible(), name);
        QVERIFY(f.button("invoiceFormatDefault")->isVisible());
        // A check that something was not requested means little while requests are still under
        // way, so they are let in before the list is searched.
        QVERIFY(sentRequestsArrived(f.server));
        for (const RecordedRequest& request : f.server.requests())
            QVERIFY2(!request.path.startsWith(u"/api/v1/sales/"_s), request.target.constData());
        // The previews and the default still work.
        click(f.row(u"a4"_s));
        f.server.on("POST", u"/api/v1/invoice-settings/update"_s, FakeResponse::json("{\"message\":\"Saved\"}"));
        click(f.button("invoiceFormatDefault"));
        QVERIFY(waitUntil([&] { return f.marked(u"a4"_s, "invoiceFormatDefaultBadge"); }));
        f.shot(u"invoice_format_no_sale"_s);
    }

    // Where a template's own image_url may lead. "elsewhereAsked" tells whether a request reached
    // the second server, and "shown" whether a picture came out of it.
    void previewPictures_data()
    {
        QTest::addColumn<QString>("imageUrl"); // %1: another server
        QTest::addColumn<bool>("elsewhereAsked");
        QTest::addColumn<bool>("shown");
        QTest::newRow("another host, no token") << "%1/preview.png" << true << true;
        // Fetched with an image content type, but the bytes do not decode, so the box must report
        // the preview as unavailable.
        QTest::newRow("not a picture") << "%1/broken.png" << true << false;
        QTest::newRow("local file refused") << "file:///etc/hosts" << false << false;
        // Takes %2, the bare host, because %1 already starts with a scheme.
        QTest::newRow("unknown scheme refused") << "ftp://%2/preview.png" << false << false;
    }
    void previewPictures()
    {
        QFETCH(QString, imageUrl);
        QFETCH(bool, elsewhereAsked);
        QFETCH(bool, shown);
        // Plays the part of another host. Declared before the screen, it is destroyed after it, so
        // it is still there while the screen shuts down.
        FakeServer elsewhere;
        elsewhere.on("GET", u"/preview.png"_s, FakeResponse::text(200, png(Qt::blue), "image/png"));
        elsewhere.on("GET", u"/broken.png"_s, FakeResponse::text(200, "not a picture", "image/png"));
        FormatScreen f;
        const QString address = QString(imageUrl)
                                    .replace(u"%1"_s, elsewhere.baseUrl().toString())
                                    .replace(u"%2"_s, elsewhere.baseUrl().host());
        // The address goes into the JSON unescaped, which works because no row holds a quote or a
        // backslash.
        f.server.on("GET", u"/api/v1/invoice-settings"_s,
                    FakeResponse::json(QByteArray("{\"invoice_size\":\"t1\",\"available_templates\":[{\"id\":\"t1\",\"name\":\"Odd\",\"image_url\":\"")
                                       + address.toUtf8() + "\"}]}"));
        QVERIFY(f.open());
        auto* preview = f.find<InvoicePreviewBox>("invoiceFormatPreview");
        QVERIFY(waitUntil([&] { return preview->state() != InvoicePreviewBox::State::Loading; }));
        QCOMPARE(preview->state() == InvoicePreviewBox::State::Shown, shown);
        if (!shown)
            QCOMPARE(preview->message(), u"Preview not available for Odd"_s);
        QCOMPARE(elsewhere.requestCount() > 0, elsewhereAsked);
        // Whatever reaches a foreign server must come without the session's token.
        for (const RecordedRequest& request : elsewhere.requests())
            QVERIFY(!request.hasHeader("Authorization"));
    }

    void zoomAndPan()
    {
        FormatScreen f;
        QVERIFY(f.open());
        auto* preview = f.find<InvoicePreviewBox>("invoiceFormatPreview");
        QVERIFY(waitUntil([&] { return preview->state() == InvoicePreviewBox::State::Shown; }));
        const QPoint centre = preview->rect().center();
        // One wheel notch is an angle delta of 120. Thirty notches are more than enough to reach
        // the upper limit, so this checks that zooming stops there. sendEvent() delivers at once,
        // so the zoom can be read without waiting.
        for (int i = 0; i < 30; ++i) {
            QWheelEvent wheel(centre, preview->mapToGlobal(centre), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(preview, &wheel);
        }
        QCOMPARE(preview->zoom(), InvoicePreviewBox::kMaxZoom);
        // Twice as many notches back, since the way now runs from the upper limit down to the
        // lower one.
        for (int i = 0; i < 60; ++i) {
            QWheelEvent wheel(centre, preview->mapToGlobal(centre), {}, QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(preview, &wheel);
        }
        QCOMPARE(preview->zoom(), InvoicePreviewBox::kMinZoom);
        // Zooming may already have moved the picture, so the drag is measured as a difference. It
        // must follow the pointer one to one, 30 by 12, even at the smallest zoom.
        const QPointF before = preview->pan();
        QTest::mousePress(preview, Qt::LeftButton, {}, centre);
        QTest::mouseMove(preview, centre + QPoint(30, 12));
        QTest::mouseRelease(preview, Qt::LeftButton, {}, centre + QPoint(30, 12));
        QCOMPARE(preview->pan() - before, QPointF(30, 12));
    }

    // Switches to one column and back. The a4 row is selected beforehand, since the selection has
    // to survive both changes of layout.
    void narrowWindowIsOneColumn()
    {
        FormatScreen f;
        auto* view = f.open();
        QVERIFY(view);
        QVERIFY(view->isWideLayout());
        click(f.row(u"a4"_s));
        f.window.resize(700, 900);
        // The layout follows the resize through the event loop, so it is waited for and not read
        // at once.
        QVERIFY(waitUntil([&] { return !view->isWideLayout(); }));
        QVERIFY(f.find<QWidget>("invoiceFormatColumn")->isVisible());
        QVERIFY(!f.find<QWidget>("invoiceFormatListScroll")->isVisible());
        QVERIFY(f.row(u"a4"_s)->isVisible() && f.marked(u"a4"_s, "invoiceFormatCheck"));
        QVERIFY(f.button("invoiceFormatPrint")->isVisible());
        f.shot(u"invoice_format_narrow"_s);
        f.window.resize(1200, 900);
        QVERIFY(waitUntil([&] { return view->isWideLayout(); }));
        QCOMPARE(view->selectedTemplateId(), u"a4"_s);
        QVERIFY(f.row(u"a4"_s)->isVisible());
    }
};

// Creates the QApplication that widgets need. The .moc include after it is required because a
// class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TestInvoiceFormat)
#include "test_invoice_format.moc"
