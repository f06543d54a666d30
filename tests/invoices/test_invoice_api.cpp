/*
 * Runs the invoice repository against a fake HTTP server and checks what it sends, how it reads
 * the answers and which notices the user gets. A request test builds a fresh ApiFixture, registers
 * an answer on its server, awaits one repository call, and then reads the recorded request and the
 * overlay's list of events. The parsing tests need no server and hand JSON directly to the
 * response types. Slots ending in _data fill the table for the slot of the same name, which runs
 * once per row.
 */
#include "invoices/logic/invoice_api_repo.h"
#include "support/client_session_fixture.h"
#include "support/fake_response.h"

#include <QtTest>

using namespace orvella;
using namespace orvella::invoices;
using namespace orvella::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// The base class is constructed first, so session and overlay exist when repo takes their
// addresses. The repository gets plain pointers here, and the fixture has to outlive every call
// made through it.
struct ApiFixture : ClientSessionFixture
{
    InvoiceApiRepo repo { &session, overlay.get() };
};

Json json(const char* text)
{
    return Json::parse(text);
}

} // namespace

class TestInvoiceApi final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shareLinks_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("link"); // "<none>" for no link
        QTest::newRow("text") << toJsonBytes(Json { { "share_url", "https://pos.test/business/get-invoice/41" } })
                              << "https://pos.test/business/get-invoice/41";
        QTest::newRow("object with url") << toJsonBytes(Json { { "share_url", { { "url", "https://pos.test/i/1" } } } }) << "https://pos.test/i/1";
        QTest::newRow("inside data, one level further")
            << toJsonBytes(Json { { "data", { { "link", { { "share_url", "https://pos.test/i/2" } } } } } }) << "https://pos.test/i/2";
        QTest::newRow("object as text") << toJsonBytes(Json { { "share_url", "{link: https://pos.test/i/3, expires: 2024}" } })
                                        << "https://pos.test/i/3";
        // A number is taken as its digits and not rejected.
        QTest::newRow("number") << R"({"share_url":41})"_ba << "41";
        QTest::newRow("none") << R"({"html":"<p>x</p>"})"_ba << "<none>";
    }
    void shareLinks()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, link);
        const SingleInvoiceHtmlResponse response = SingleInvoiceHtmlResponse::fromJson(Json::parse(body.toStdString()));
        // The marker keeps a missing link apart from an empty one, which would compare as an empty
        // text.
        QCOMPARE(response.shareUrl.value_or(u"<none>"_s), link);
    }

    void recordsReadTheirTextForms()
    {
        // Four entries go in and two come out: the text and the 7 are not objects and are skipped
        // without failing the whole list. The numeric id 3 is read as the text "3".
        const InvoiceSettingsResponse settings = InvoiceSettingsResponse::fromJson(json(R"({"message":"ok",
            "invoice_size":"invoice_3", "available_templates":[{"id":3,"name":"Classic","image_url":"  "}, "text", 7,
            {"id":"a4"}]})"));
        QCOMPARE(settings.invoiceSize, u"invoice_3"_s);
        QCOMPARE(settings.availableTemplates->size(), 2);
        const InvoiceTemplateItem& classic = settings.availableTemplates->at(0);
        QCOMPARE(classic.id, u"3"_s);
        QCOMPARE(classic.name, u"Classic"_s);
        // A blank picture address falls back to the picture by id, under the server.
        QCOMPARE(classic.resolvedImageUrl(), APIConfig::domain() + u"assets/images/invoices/3.png"_s);
        // An entry without a name is kept with an empty one. Its picture comes from the id "a4",
        // which has a path of its own rather than the numbered pattern.
        QCOMPARE(settings.availableTemplates->at(1).name, QString());
        QCOMPARE(settings.availableTemplates->at(1).resolvedImageUrl(),
                 APIConfig::domain() + u"assets/images/logo/a4-new-invoice.png"_s);
        // An empty list and a missing list are different results: [] gives a list of size 0, while
        // an object in its place gives no list at all.
        QCOMPARE(InvoiceSettingsResponse::fromJson(json(R"({"available_templates":[]})")).availableTemplates->size(), 0);
        QVERIFY(!InvoiceSettingsResponse::fromJson(json(R"({"available_templates":{}})")).availableTemplates);
        // Written back, the record shows what reading changed: the id is text, the missing name is
        // an empty text, and image_url appears only where it was given, blanks included.
        QCOMPARE(toJsonText(settings.toJson()),
                 std::string(R"({"message":"ok","invoice_size":"invoice_3","available_templates":[{"id":"3","name":"Classic","image_url":"  "},{"id":"a4","name":""}]})"));

        const AllInvoiceHtmlResponse all = AllInvoiceHtmlResponse::fromJson(json(R"({"data":{"invoice_1":"<p>1</p>","a4":null}})"));
        QCOMPARE(all.data->value(u"invoice_1"_s), u"<p>1</p>"_s);
        // A null document keeps its key with an empty text, so a template the server named without
        // content can still be told from one it left out.
        QVERIFY(all.data->contains(u"a4"_s) && all.data->value(u"a4"_s).isEmpty());
        QVERIFY(!AllInvoiceHtmlResponse::fromJson(json(R"({"data":[1]})")).data);

        // An "error" text serves when there is no "message"; when both are present, "message"
        // wins. A body that is not JSON gives no text, which lets the caller use its own wording.
        QCOMPARE(extractErrorMessage(u"{\"error\":\"Sale not found\"}"_s), u"Sale not found"_s);
        QCOMPARE(extractErrorMessage(u"{\"message\":\"Nope\",\"error\":\"x\"}"_s), u"Nope"_s);
        QVERIFY(!extractErrorMessage(u"<html>"_s));
    }

    // The given column tells an absent template from an empty one. Both must lead to the same
    // address, without a query.
    void singleInvoiceRequest_data()
    {
        QTest::addColumn<QString>("templateId");
        QTest::addColumn<bool>("given");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("no template") << QString() << false << "/api/v1/sales/41/invoice-html"_ba;
        QTest::newRow("empty template") << QString() << true << "/api/v1/sales/41/invoice-html"_ba;
        QTest::newRow("plain") << "invoice_2" << true << "/api/v1/sales/41/invoice-html?template=invoice_2"_ba;
        // The id is the server's, but it is percent-encoded: it cannot add parameters or a path.
        QTest::newRow("escaped") << "a&b=1 #/c+d" << true << "/api/v1/sales/41/invoice-html?template=a%26b%3D1%20%23%2Fc%2Bd"_ba;
    }
    void singleInvoiceRequest()
    {
        QFETCH(QString, templateId);
        QFETCH(bool, given);
        QFETCH(QByteArray, target);
        ApiFixture f;
        f.server.on("GET", ClientSessionFixture::api(u"/sales/41/invoice-html"_s),
                    FakeResponse::json(toJsonBytes(
                        Json { { "message", "ok" }, { "html", "<p>Invoice</p>" }, { "share_url", "https://pos.test/s/41" } })));
        // The second argument is false, which asks for no loading notice; that is why the overlay
        // has to stay without events at the end.
        const auto response = awaitTask(f.repo.getSingleInvoiceHtml(41, false, given ? std::optional(templateId) : std::nullopt));
        QVERIFY(response);
        QCOMPARE(response->html, u"<p>Invoice</p>"_s);
        QCOMPARE(response->shareUrl, u"https://pos.test/s/41"_s);
        const RecordedRequest request = f.server.lastRequest();
        // The target is compared as it was sent, still encoded, and the query value once more
        // after decoding: "a&b=1 #/c+d" has to survive the round trip as one parameter.
        QCOMPARE(request.target, target);
        if (!templateId.isEmpty())
            QCOMPARE(request.queryValue(u"template"_s), templateId);
        // Exactly the two headers of the call (besides the transport's own).
        QCOMPARE(request.header("Accept"), "application/json"_ba);
        QCOMPARE(request.header("Authorization"), "Bearer tok"_ba);
        QVERIFY(request.header("Content-Type").isEmpty());
        QVERIFY(f.overlay->events.isEmpty());
    }

    // The order of events matters: the busy notice is dismissed before an error is shown. A 200
    // whose body is a list gives no response, yet no error notice either.
    void singleInvoiceFeedback_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("ok") << 200 << R"({"html":"<p/>"})"_ba << true << QStringList { "busy:Generating invoice...", "dismiss" };
        QTest::newRow("not an object") << 200 << "[1,2]"_ba << false << QStringList { "busy:Generating invoice...", "dismiss" };
        QTest::newRow("server message") << 404 << R"({"message":"Sale not found"})"_ba << false
                                        << QStringList { "busy:Generating invoice...", "dismiss", "toast-error:Sale not found" };
        QTest::newRow("no message") << 500 << "<html>down</html>"_ba << false
                                    << QStringList { "busy:Generating invoice...", "dismiss",
                                                     "toast-error:Failed to generate invoice" };
        // A 401 is a failed call here: nobody is signed out.
        QTest::newRow("unauthorised") << 401 << R"({"message":"Unauthenticated."})"_ba << false
                                      << QStringList { "busy:Generating invoice...", "dismiss", "toast-error:Unauthenticated." };
    }
    void singleInvoiceFeedback()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, answered);
        QFETCH(QStringList, events);
        ApiFixture f;
        f.server.on("GET", ClientSessionFixture::api(u"/sales/41/invoice-html"_s), FakeResponse::json(status, body));
        const auto response = awaitTask(f.repo.getSingleInvoiceHtml(41, true, u"invoice_1"_s));
        QCOMPARE(response.has_value(), answered);
        QCOMPARE(f.overlay->events, events);
        // The session's counter is checked for every row, so the 401 row also proves that the
        // session was not told of it.
        QCOMPARE(f.session.unauthorizedCount, 0);
    }

    void aDroppedConnectionIsAnErrorNotice()
    {
        ApiFixture f;
        f.server.on("GET", ClientSessionFixture::api(u"/sales/41/invoice-html"_s), FakeResponse::droppedConnection());
        QVERIFY(!awaitTask(f.repo.getSingleInvoiceHtml(41, true)));
        // Three events: busy, dismiss and the error. Only the start of the last one is compared,
        // because the rest is the transport's own wording.
        QCOMPARE(f.overlay->events.size(), 3);
        QVERIFY(f.overlay->events.last().startsWith(u"toast-error:Error: "_s));
    }

    void quietReads()
    {
        ApiFixture f;
        f.server.on("GET", ClientSessionFixture::api(u"/invoice-settings"_s),
                    FakeResponse::json(R"({"invoice_size":"a4","available_templates":[{"id":"a4","name":"A4"}]})"));
        f.server.on("GET", ClientSessionFixture::api(u"/sales/7/all-invoice-html"_s),
                    FakeResponse::json(R"({"data":{"a4":"<p>A4</p>"}})"));
        const auto settings = awaitTask(f.repo.getInvoiceSettings());
        QVERIFY(settings);
        QCOMPARE(settings->invoiceSize, u"a4"_s);
        const auto all = awaitTask(f.repo.getAllInvoiceHtml(7));
        QCOMPARE(all->data->value(u"a4"_s), u"<p>A4</p>"_s);
        // Registering the same address again replaces its answer, so the same fixture now sees the
        // failure. Neither a 401 nor a 500 may leave a notice or reach the session on these reads.
        f.server.on("GET", ClientSessionFixture::api(u"/invoice-settings"_s), FakeResponse::json(401, R"({"message":"x"})"));
        QVERIFY(!awaitTask(f.repo.getInvoiceSettings()));
        f.server.on("GET", ClientSessionFixture::api(u"/sales/7/all-invoice-html"_s), FakeResponse::html(500, "<html></html>"));
        QVERIFY(!awaitTask(f.repo.getAllInvoiceHtml(7)));
        QVERIFY(f.overlay->events.isEmpty());
        QCOMPARE(f.session.unauthorizedCount, 0);
    }

    void updateSettings_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("notice");
        QTest::newRow("ok with message") << 200 << R"({"message":"Saved"})"_ba << true << "toast-ok:Saved";
        QTest::newRow("ok without message") << 200 << "{}"_ba << true << "toast-ok:Invoice format updated successfully.";
        // A 200 is a success whatever its body: the setting changed on the server.
        QTest::newRow("ok, empty body") << 200 << ""_ba << true << "toast-ok:Invoice format updated successfully.";
        QTest::newRow("ok, html body") << 200 << "<html>ok</html>"_ba << true << "toast-ok:Invoice format updated successfully.";
        QTest::newRow("refused") << 422 << R"({"message":"Unknown template"})"_ba << false << "toast-error:Unknown template";
        // Success is tied to the status 200 and not to the whole 2xx range, so a 201 is reported
        // as a failure with the default text.
        QTest::newRow("created is no success") << 201 << "{}"_ba << false << "toast-error:Update failed";
    }
    void updateSettings()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, saved);
        QFETCH(QString, notice);
        ApiFixture f;
        f.server.on("POST", ClientSessionFixture::api(u"/invoice-settings/update"_s), FakeResponse::json(status, body));
        QCOMPARE(awaitTask(f.repo.updateInvoiceSettings(u"invoice_4"_s)), saved);
        // The same three steps for every row; only the last notice depends on the answer.
        QCOMPARE(f.overlay->events, QStringList({ "busy:Saving format...", "dismiss", notice }));
        const RecordedRequest request = f.server.lastRequest();
        // The body is a form field, not JSON.
        QCOMPARE(request.body, "invoice_size=invoice_4"_ba);
        QCOMPARE(request.header("Authorization"), "Bearer tok"_ba);
    }

    void updateNeedsTheSettingsRight()
    {
        ApiFixture f;
        // Without full access the single permissions decide. The refusal comes before any network
        // work: no request is recorded, and the overlay shows just the error, with no busy notice
        // first.
        f.session.fullAccess = false;
        f.session.permissions = { u"sales.read"_s };
        QVERIFY(!awaitTask(f.repo.updateInvoiceSettings(u"invoice_4"_s)));
        QCOMPARE(f.server.requestCount(), 0);
        QCOMPARE(f.overlay->events, QStringList({ "toast-error:Permission denied" }));
        // Adding the one missing permission to the same session is enough for the call to go
        // through, so the right is looked up at each call.
        f.session.permissions << QString::fromLatin1(kInvoiceSettingsPermission);
        f.server.on("POST", ClientSessionFixture::api(u"/invoice-settings/update"_s), FakeResponse::json("{}"));
        QVERIFY(awaitTask(f.repo.updateInvoiceSettings(u"invoice_4"_s)));
    }
};

// The repository needs an event loop for its network calls but no window system, so an application
// without a GUI is enough.
QTEST_GUILESS_MAIN(TestInvoiceApi)
#include "test_invoice_api.moc"
