/*
 * Checks the rules that writes share: how form fields and ids are encoded, which statuses count as
 * success, and how a response becomes a report with a text for the user. The first tests call the
 * helpers directly, and the table-driven ones feed made-up responses to judgeWrite. The last table
 * runs a whole write through runReportedWrite against a fake server, then compares the result, the
 * refresh count and the exact order of overlay events.
 */
#include "core/crud/error_text.h"
#include "core/crud/request_body.h"
#include "core/crud/session_http.h"
#include "core/crud/write_report.h"
#include "core/json/json_number.h"
#include "core/net/api_error.h"
#include "core/net/http_client.h"
#include "core/net/http_response.h"
#include "core/net/request_timeouts.h"
#include "support/client_session_fixture.h"

#include <QtTest>

using namespace orvella;
using namespace orvella::crud;
using orvella::test::FakeResponse;

// The request-body and outcome rules every subsystem's writes share.
class TestCrud final : public QObject {
    Q_OBJECT

private slots:
    void bodies()
    {
        // A space must become %20 and not +, while a literal + becomes %2B. The & and = inside the
        // value are escaped too, so they cannot split the field.
        QCOMPARE(urlEncodedForm({ { "categoryName", "C++ & Co=1" } }),
            QByteArray("categoryName=C%2B%2B%20%26%20Co%3D1"));
        // The index in each key follows the order of the values, starting at 0.
        QCOMPARE(listFields("shelf_id", { "3", "5" }),
            (FormFields { { "shelf_id[0]", "3" }, { "shelf_id[1]", "5" } }));
        // A fractional id is rounded, not cut: 2.5 gives 3, where truncation would give 2. An
        // absent id gives 0.
        QCOMPARE(pathId(JsonNumber::real(2.5)), qint64(3));
        QCOMPARE(pathId(std::nullopt), qint64(0));
    }

    void outcomes()
    {
        // 201 counts as success for Create only; the same status on Update or Delete is a failure.
        QVERIFY(isWriteSuccess(WriteKind::Create, 201));
        QVERIFY(!isWriteSuccess(WriteKind::Update, 201));
        QVERIFY(!isWriteSuccess(WriteKind::Delete, 201));
        QCOMPARE(errorText(ApiError("Boom")), QStringLiteral("Exception: Boom"));
    }

    // The status decides before the body: a written record is never reported as a failure.
    void judgedByStatusFirst_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("text");
        const int create = int(WriteKind::Create);
        const int update = int(WriteKind::Update);
        // The server's message wins over the caller's success text, so this row expects "Saved"
        // and not "Done". The next three rows have no readable message and fall back to "Done".
        QTest::newRow("200 with message") << create << 200 << QByteArray(R"({"message":"Saved"})") << true << "Saved";
        QTest::newRow("200 empty body") << create << 200 << QByteArray() << true << "Done";
        QTest::newRow("201 html page") << create << 201 << QByteArray("<html><body>ok</body></html>") << true << "Done";
        QTest::newRow("200 not json, update") << update << 200 << QByteArray("saved") << true << "Done";
        QTest::newRow("422 with message") << create << 422 << QByteArray(R"({"message":"Name taken"})") << false
                                          << "Failed: Name taken";
        // The same 201 that passes for a create fails here because the kind is Update, and the
        // body's message then follows the failure prefix.
        QTest::newRow("201 on update") << update << 201 << QByteArray(R"({"message":"x"})") << false << "Failed: x";
    }

    void judgedByStatusFirst()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(QString, text);
        WriteTexts texts;
        // The kind travels through the table as an int, since QFETCH must use the type given to
        // addColumn, and is cast back here.
        texts.kind = WriteKind(kind);
        texts.success = QStringLiteral("Done");
        texts.failurePrefix = QStringLiteral("Failed: ");
        const WriteReport report = judgeWrite(texts, HttpResponse::make(status, {}, body));
        QCOMPARE(report.success, success);
        QCOMPARE(report.text, text);
    }

    // A write that gets no answer in time may have been written: it is told in one sentence,
    // the form stays open, and the screens read again what it would have changed.
    void writeWithoutAnAnswer_data()
    {
        QTest::addColumn<int>("answer"); // 0: never, else the status
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("refreshes");
        QTest::addColumn<QStringList>("events");
        // The timeout text stands without the "Failed: " prefix, and there is no "close" event.
        // The refresh still runs once, unlike the refused row, where the server's answer settles
        // that nothing changed.
        QTest::newRow("no answer in time")
            << 0 << false << 1
            << QStringList { "busy:Saving...", "dismiss", "snack-error:" + HttpClient::writeTimedOut() };
        QTest::newRow("refused") << 422 << false << 0
                                 << QStringList { "busy:Saving...", "dismiss", "snack-error:Failed: Name taken" };
        QTest::newRow("saved") << 200 << true << 1
                               << QStringList { "busy:Saving...", "dismiss", "snack:Saved", "close" };
    }
    void writeWithoutAnAnswer()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(int, refreshes);
        QFETCH(QStringList, events);
        ClientSessionFixture f;
        f.server.on("POST", ClientSessionFixture::api("/racks"),
            answer ? FakeResponse::json(answer, answer == 200 ? R"({"message":"Saved"})" : R"({"message":"Name taken"})")
                   : FakeResponse::hanging());
        // Shortened so that the hanging row ends well inside the 5000 ms wait below.
        setRequestTimeouts({ std::chrono::milliseconds(200), std::chrono::milliseconds(300) });
        WriteTexts texts;
        texts.busy = QStringLiteral("Saving...");
        texts.failurePrefix = QStringLiteral("Failed: ");
        texts.closeOnSuccess = true;
        int refreshed = 0;
        TestSession* session = &f.session;
        std::optional<bool> result;
        // The lambda needs a name that outlives the coroutine: its captures live in the closure
        // object, not in the coroutine frame, so calling a temporary would leave them dangling
        // after the first suspension.
        auto write = [&]() -> QCoro::Task<void> {
            result = co_await runReportedWrite(
                f.overlay, [session] { return http::postForm(session, QStringLiteral("/racks"), { { "name", "A1" } }); },
                texts, [&refreshed] { ++refreshed; });
        };
        auto running = write();
        const bool ended = orvella::test::waitUntil([&] { return result.has_value(); }, 5000);
        // Restored before the first check, because a failing QVERIFY returns at once and would
        // leave the short timeouts in force for later tests.
        setRequestTimeouts({});
        QVERIFY(ended);
        QCOMPARE(*result, saved);
        QCOMPARE(refreshed, refreshes);
        QCOMPARE(f.overlay->events, events);
        // One request in every row, so a write that timed out is not sent again.
        QCOMPARE(f.server.requestCount(), qsizetype(1));
    }

    // An unreadable body is tolerated only when the status already means success. With a 500 there
    // is no message to report, so judgeWrite throws instead of returning a report.
    void failureWithUnreadableBodyThrows()
    {
        WriteTexts texts;
        QVERIFY_THROWS_EXCEPTION(std::exception, judgeWrite(texts, HttpResponse::make(500, {}, "<html>oops</html>")));
    }
};

QTEST_GUILESS_MAIN(TestCrud)
#include "test_crud.moc"
