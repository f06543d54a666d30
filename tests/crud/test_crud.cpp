#include "core/crud/error_text.h"
#include "core/crud/request_body.h"
#include "core/crud/write_report.h"
#include "core/json/json_number.h"
#include "core/net/api_error.h"
#include "core/net/http_response.h"

#include <QtTest>

using namespace orvella;
using namespace orvella::crud;

// The request-body and outcome rules every subsystem's writes share.
class TestCrud final : public QObject {
    Q_OBJECT

private slots:
    void bodies()
    {
        QCOMPARE(urlEncodedForm({ { "categoryName", "C++ & Co=1" } }),
            QByteArray("categoryName=C%2B%2B%20%26%20Co%3D1"));
        QCOMPARE(listFields("shelf_id", { "3", "5" }),
            (FormFields { { "shelf_id[0]", "3" }, { "shelf_id[1]", "5" } }));
        QCOMPARE(pathId(JsonNumber::real(2.5)), qint64(3));
        QCOMPARE(pathId(std::nullopt), qint64(0));
    }

    void outcomes()
    {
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
        QTest::newRow("200 with message") << create << 200 << QByteArray(R"({"message":"Saved"})") << true << "Saved";
        QTest::newRow("200 empty body") << create << 200 << QByteArray() << true << "Done";
        QTest::newRow("201 html page") << create << 201 << QByteArray("<html><body>ok</body></html>") << true << "Done";
        QTest::newRow("200 not json, update") << update << 200 << QByteArray("saved") << true << "Done";
        QTest::newRow("422 with message") << create << 422 << QByteArray(R"({"message":"Name taken"})") << false
                                          << "Failed: Name taken";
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
        texts.kind = WriteKind(kind);
        texts.success = QStringLiteral("Done");
        texts.failurePrefix = QStringLiteral("Failed: ");
        const WriteReport report = judgeWrite(texts, HttpResponse::make(status, {}, body));
        QCOMPARE(report.success, success);
        QCOMPARE(report.text, text);
    }

    void failureWithUnreadableBodyThrows()
    {
        WriteTexts texts;
        QVERIFY_THROWS_EXCEPTION(std::exception, judgeWrite(texts, HttpResponse::make(500, {}, "<html>oops</html>")));
    }
};

QTEST_GUILESS_MAIN(TestCrud)
#include "test_crud.moc"
