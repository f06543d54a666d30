#include "core/crud/error_text.h"
#include "core/crud/request_body.h"
#include "core/crud/write_report.h"
#include "core/json/json_number.h"
#include "core/net/api_error.h"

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
};

QTEST_GUILESS_MAIN(TestCrud)
#include "test_crud.moc"
