/*
 * Checks how the business record and its permission matrix are decoded from JSON, with no server
 * or session involved. Whole records go through BusinessInformationModel::fromJson, while the
 * permission rows go straight to User::fromJson. The tests pin down three outcomes that must stay
 * apart: a member that is absent or null becomes an empty optional, a member of the wrong kind
 * makes the whole decode throw JsonError, and odd values inside the visibility matrix merely grant
 * nothing.
 */
#include "core/json/json_error.h"
#include "core/session/business_information_model.h"

#include <QTest>

using namespace orvella;

namespace {

// Wraps the data in the envelope the server uses, so a row needs to spell out only the members it
// is about.
Json record(Json data)
{
    return Json { { "message", "Business info" }, { "data", std::move(data) } };
}

// Mixes the forms a number may take (1500.5, 10, 0.0) with nulls and nested objects, so one decode
// covers them together.
Json fullRecord()
{
    return Json::parse(R"({
      "message": "ok",
      "data": {
        "id": 7, "companyName": "Kiosk", "address": "Main road 1", "phoneNumber": "0123",
        "pictureUrl": "uploads/p.png", "remainingShopBalance": 1500.5, "shopOpeningBalance": 10,
        "vat_no": "V-1", "vat_name": "VAT", "category": {"id": 2, "name": "Retail"},
        "user": {"id": 3, "name": "Ana", "role": "staff", "lang": 5, "email": "a@b.c",
                 "visibility": {"products": {"read": "1", "delete": "0"}, "sales": {"read": 1, "update": true}},
                 "branch_id": 4, "active_branch_id": null, "active_branch": {"id": 4, "name": "North"}},
        "invoice_size": "3_inch_80mm", "show_note": 1, "show_warranty": 0,
        "meta": {"show_company_name": 1, "show_vat": 0.0},
        "branch_count": 2,
        "business_currency": {"id": 1, "name": "Euro", "code": "EUR", "symbol": "€", "position": "left"},
        "business_category_id": 9, "created_at": "2024-01-01", "invoice_logo": null
      }})");
}

} // namespace

class TestBusinessRecord final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decodesEveryPart()
    {
        const BusinessInformationModel m = BusinessInformationModel::fromJson(fullRecord());
        QVERIFY(m.data);
        const BusinessInfoData& d = *m.data;
        QCOMPARE(d.companyName.value(), QStringLiteral("Kiosk"));
        // Amounts keep the form they were sent in: 10 does not become 10.0, and the 0.0 of
        // show_vat below stays "0.0".
        QCOMPARE(d.remainingShopBalance->toString(), QStringLiteral("1500.5"));
        QCOMPARE(d.shopOpeningBalance->toString(), QStringLiteral("10"));
        QCOMPARE(d.category->name.value(), QStringLiteral("Retail"));
        QCOMPARE(d.showNote.value(), 1);
        QCOMPARE(d.showWarranty.value(), 0);
        // Absent from the record, so it is empty, which differs from show_warranty above, sent as
        // 0.
        QVERIFY(!d.showGratitudeMsg);
        QCOMPARE(d.meta->showVat->toString(), QStringLiteral("0.0"));
        QCOMPARE(d.branchCountOrZero(), 2.0);
        QCOMPARE(d.businessCurrency->symbol.value(), QStringLiteral("€"));
        // Compares the whole text, so the order of the members and the unescaped euro sign count
        // as well as the values.
        QCOMPARE(QString::fromStdString(d.businessCurrency->toJson().dump()),
                 QStringLiteral(R"({"id":1,"name":"Euro","code":"EUR","symbol":"€","position":"left"})"));
        QVERIFY(d.user);
        QCOMPARE(d.user->branchId->toInteger(), 4);
        // The id was sent as null and stays empty, even though the active_branch object beside it
        // has an id.
        QVERIFY(!d.user->activeBranchId);
        QCOMPARE(d.user->activeBranch->name.value(), QStringLiteral("North"));
        QVERIFY(!d.user->hasFullAccess);
    }

    // Missing or null visibility means full access with no keys listed; any other value means
    // limited access, even an empty list or a text. Within the matrix only the text "1" and the
    // integer 1 grant, giving a key of the form module.action.
    void permissionsFromMatrix_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("fullAccess");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("owner without visibility") << R"({"id": 1})" << true << QStringList {};
        QTest::newRow("visibility null is the owner") << R"({"visibility": null})" << true << QStringList {};
        QTest::newRow("empty list grants nothing") << R"({"visibility": []})" << false << QStringList {};
        QTest::newRow("text not an object") << R"({"visibility": "all"})" << false << QStringList {};
        QTest::newRow("read yes, delete no")
            << R"({"visibility": {"products": {"read": "1", "delete": "0"}}})" << false
            << QStringList { "products.read" };
        QTest::newRow("number 1 grants, true and 1.0 do not")
            << R"({"visibility": {"sales": {"read": 1, "update": true, "delete": 1.0, "price": "true"}}})"
            << false << QStringList { "sales.read" };
        // The value 5 for units is skipped without failing the decode, and the keys follow the
        // order of the JSON rather than the alphabet: vats.delete comes before vats.read, and both
        // before brands.create.
        QTest::newRow("matrix order kept, odd module value ignored")
            << R"({"visibility": {"vats": {"delete": "1", "read": "1"}, "units": 5, "brands": {"create": "1"}}})"
            << false << QStringList { "vats.delete", "vats.read", "brands.create" };
        QTest::newRow("only zeros") << R"({"visibility": {"parties": {"read": "0", "create": "0"}}})" << false
                                    << QStringList {};
    }
    void permissionsFromMatrix()
    {
        QFETCH(QString, user);
        QFETCH(bool, fullAccess);
        QFETCH(QStringList, keys);
        const User u = User::fromJson(Json::parse(user.toStdString()));
        QCOMPARE(u.hasFullAccess, fullAccess);
        QCOMPARE(u.getAllPermissions(), keys);
    }

    // No value is converted to fit: "2" is not a number and 1.0 is not an integer flag. Each row
    // names the member the error must point to, the innermost one when it is nested.
    void wrongKindFailsWholeDecode_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("member");
        QTest::newRow("integer flag sent as 1.0") << R"({"show_note": 1.0})" << "show_note";
        QTest::newRow("integer flag sent as text") << R"({"show_warranty": "1"})" << "show_warranty";
        QTest::newRow("number sent as text") << R"({"branch_count": "2"})" << "branch_count";
        QTest::newRow("text sent as number") << R"({"companyName": 5})" << "companyName";
        QTest::newRow("object sent as list") << R"({"category": []})" << "category";
        QTest::newRow("user id as text") << R"({"user": {"id": "3"}})" << "id";
        QTest::newRow("meta as text") << R"({"meta": {"show_vat": "1"}})" << "show_vat";
        QTest::newRow("unkept member of wrong kind") << R"({"created_at": 20240101})" << "created_at";
        QTest::newRow("currency symbol as number") << R"({"business_currency": {"symbol": 36}})" << "symbol";
    }
    void wrongKindFailsWholeDecode()
    {
        QFETCH(QString, data);
        QFETCH(QString, member);
        try {
            BusinessInformationModel::fromJson(record(Json::parse(data.toStdString())));
            // Reached only if nothing was thrown.
            QFAIL("decode should have failed");
        } catch (const JsonError& e) {
            // The quotes are part of the search, so "id" cannot be matched by a longer name such
            // as "branch_id".
            QVERIFY2(e.message().contains(u'"' + member + u'"'), qPrintable(e.message()));
        }
    }

    // An empty data object still counts as data, with its members empty and the branch count read
    // as 0. A missing or null data member gives no data at all, and an envelope that is not an
    // object throws.
    void absentMembers()
    {
        const auto m = BusinessInformationModel::fromJson(record(Json::object()));
        QVERIFY(m.data);
        QVERIFY(!m.data->user);
        QCOMPARE(m.data->branchCountOrZero(), 0.0);
        QVERIFY(!BusinessInformationModel::fromJson(Json { { "message", "x" } }).data);
        QVERIFY(!BusinessInformationModel::fromJson(Json { { "data", nullptr } }).data);
        QVERIFY_THROWS_EXCEPTION(JsonError, BusinessInformationModel::fromJson(Json::array()));
    }
};

QTEST_GUILESS_MAIN(TestBusinessRecord)
#include "test_business_record.moc"
