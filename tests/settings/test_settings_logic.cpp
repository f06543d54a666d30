/*
 * Checks the settings repositories and the printing form without a window: what they send, how
 * they judge the answer and what they tell the user. A repository test scripts the fake server,
 * awaits the task and then compares the recorded request and the overlay's log, whose entries are
 * strings such as "toast-ok:Saved". Functions ending in _data fill the table for the test of the
 * same name, which runs once per row. The printing form tests send nothing: load() reads a
 * business record and update() turns the form into the ProfileUpdate that the repository takes.
 */
#include "core/json/json_error.h"
#include "core/net/api_error.h"
#include "core/session/business_information_model.h"
#include "settings/logic/business_update_repository.h"
#include "settings/logic/currency_repo.h"
#include "settings/logic/printing_settings_form.h"
#include "support/client_session_fixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace orvella;
using namespace orvella::settings;
using orvella::test::FakeResponse;

namespace {

// The names of a multipart request's text parts, and its file parts as "name=file".
QStringList textParts(const test::RecordedRequest& request)
{
    // Names keep the order in which the parts were sent, so comparing the list checks order and
    // repeats as well as presence.
    QStringList names;
    for (const test::MultipartPart& part : request.parts) {
        if (!part.hasFilename)
            names.append(QString::fromUtf8(part.name));
    }
    return names;
}

// Counts the parts that carry a filename, so an empty list means that no file was attached.
QStringList fileParts(const test::RecordedRequest& request)
{
    QStringList files;
    for (const test::MultipartPart& part : request.parts) {
        if (part.hasFilename)
            files.append(QString::fromUtf8(part.name + '=' + part.filename));
    }
    return files;
}

// Returns the first part with that name. The marker text keeps a part that was not sent apart from
// one sent with an empty value.
QString part(const test::RecordedRequest& request, const char* name)
{
    for (const test::MultipartPart& p : request.parts) {
        if (p.name == name)
            return p.text();
    }
    return QStringLiteral("<absent>");
}

// Fills the id, which goes into the path, and six fields that go into the body. Together with
// "_method" these make the seven text parts expected below; the optional members stay unset.
ProfileUpdate positional()
{
    ProfileUpdate update;
    update.id = QStringLiteral("1");
    update.address = QStringLiteral("12 Lake Road");
    update.businessCategoryId = QStringLiteral("3");
    update.companyName = QStringLiteral("Corner Shop");
    update.phoneNumber = QStringLiteral("01712");
    update.vatNo = QStringLiteral("V-9");
    update.vatName = QStringLiteral("GST");
    return update;
}

BusinessInfoData record(const QByteArray& json)
{
    return BusinessInfoData::fromJson(parseJson(json));
}

// Lets one table column describe three sorts of answer: the words "html" and "empty" choose a page
// or no body, and anything else is itself the JSON body.
FakeResponse answer(int status, const QByteArray& kind)
{
    if (kind == "html")
        return FakeResponse::html(status, "<!DOCTYPE html><html><body>Server Error</body></html>");
    if (kind == "empty")
        return FakeResponse::empty(status);
    return FakeResponse::json(status, kind);
}

} // namespace

class TestSettingsLogic final : public QObject {
    Q_OBJECT

private slots:
    // The positional part alone is exactly seven text fields; no file, no rounding option.
    void profileUpdateSendsThePositionalFieldsOnly()
    {
        ClientSessionFixture f;
        f.server.on("POST", f.api("/business/1"), FakeResponse::json(R"({"message":"Saved"})"));
        BusinessUpdateRepository repo(&f.session, f.overlay);
        QVERIFY(awaitTask(repo.updateProfile(positional())));
        const auto request = f.server.lastRequest();
        // The extra parentheses are needed because QCOMPARE is a macro: it would take the commas
        // inside the braces as separators between its arguments.
        QCOMPARE(textParts(request),
            (QStringList { "_method", "business_category_id", "companyName", "phoneNumber", "address",
                "vat_no", "vat_name" }));
        // The request is a POST that names the real method in a part. The case matters to this
        // check: the profile sends "PUT" while the sales settings send "put".
        QCOMPARE(part(request, "_method"), QStringLiteral("PUT"));
        QCOMPARE(part(request, "business_category_id"), QStringLiteral("3"));
        QVERIFY(fileParts(request).isEmpty());
        QCOMPARE(f.overlay->notices(), QStringList { "toast-ok:Saved" });
    }

    // A visibility map sends all eleven switches in their order; a key it lacks goes as "1".
    // The document texts and the logos follow the positional fields; no category: none sent.
    void profileUpdateSendsSwitchesTextsAndLogos()
    {
        ClientSessionFixture f;
        f.server.on("POST", f.api("/business/1"), FakeResponse::json(R"({"message":"Saved"})"));
        // The logo is passed as a path, so a real file has to exist. The directory removes itself
        // and the file when the test ends.
        QTemporaryDir dir;
        const QString logo = dir.filePath(QStringLiteral("a4 logo.png"));
        QFile file(logo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("png");
        // Closed before the upload so that the written bytes are on disk when the repository reads
        // the file.
        file.close();
        ProfileUpdate update = positional();
        // Without a category the part is left out altogether, not sent empty, which is why the
        // expected list below lacks business_category_id.
        update.businessCategoryId.reset();
        update.email = QStringLiteral("shop@example.com");
        update.invoiceSize = QStringLiteral("invoice_3");
        update.invoiceLanguage = QStringLiteral("english");
        // Names just two switches. show_company_name goes out as 0 and show_vat as 1, while
        // show_warranty, which is missing here, is expected as 1.
        update.invoiceVisibilityMeta
            = QList<QPair<QString, int>> { { "show_company_name", 0 }, { "show_vat", 1 } };
        update.a4InvoiceLogo = logo;
        BusinessUpdateRepository repo(&f.session, f.overlay);
        QVERIFY(awaitTask(repo.updateProfile(update)));
        const auto request = f.server.lastRequest();
        // The order is part of the check: email goes between address and vat_no, not after the
        // positional fields, and the switches come last.
        QStringList expected { "_method", "companyName", "phoneNumber", "address", "email", "vat_no",
            "vat_name", "invoice_size", "invoice_language" };
        expected += invoiceVisibilityKeys();
        QCOMPARE(textParts(request), expected);
        QCOMPARE(part(request, "show_company_name"), QStringLiteral("0"));
        QCOMPARE(part(request, "show_vat"), QStringLiteral("1"));
        QCOMPARE(part(request, "show_warranty"), QStringLiteral("1"));
        QCOMPARE(part(request, "invoice_size"), QStringLiteral("invoice_3"));
        QCOMPARE(fileParts(request), QStringList { "a4_invoice_logo=a4 logo.png" });
        QCOMPARE(part(request, "sale_rounding_option"), QStringLiteral("<absent>"));
    }

    // The status decides first; a failed answer's body is read for its message.
    void profileUpdateAnswers_data()
    {
        // body is passed to answer(), updated is the expected result of the task, and notice is
        // the beginning of the expected text.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("updated");
        QTest::addColumn<QString>("notice");
        // A 200 counts as success whatever its body holds, so an empty body and an HTML page both
        // end in the default text.
        QTest::newRow("200 without a message")
            << 200 << QByteArray(R"({"data":{}})") << true << "toast-ok:Updated successfully";
        QTest::newRow("200 empty") << 200 << QByteArray("empty") << true << "toast-ok:Updated successfully";
        QTest::newRow("200 page") << 200 << QByteArray("html") << true << "toast-ok:Updated successfully";
        QTest::newRow("422 without a message")
            << 422 << QByteArray(R"({"errors":{}})") << false << "toast-error:Update failed. Status: 422";
        QTest::newRow("422 message") << 422 << QByteArray(R"({"message":"The phone is taken"})") << false
                                     << "toast-error:The phone is taken";
        // The body cannot be decoded, so the notice goes on with the decoding error. The trailing
        // ": " tells the test to expect that further text.
        QTest::newRow("500 page") << 500 << QByteArray("html") << false << "toast-error:Update failed: ";
    }
    void profileUpdateAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, updated);
        QFETCH(QString, notice);
        ClientSessionFixture f;
        f.server.on("POST", f.api("/business/1"), answer(status, body));
        BusinessUpdateRepository repo(&f.session, f.overlay);
        QCOMPARE(awaitTask(repo.updateProfile(positional())), updated);
        QCOMPARE(f.overlay->notices().size(), 1);
        // Compares the beginning alone, because the wording of a decoding error is not fixed in
        // the table.
        QVERIFY2(f.overlay->notices().at(0).startsWith(notice), qPrintable(f.overlay->notices().at(0)));
        if (notice.endsWith(QLatin1String(": ")))
            QVERIFY(f.overlay->notices().at(0).size() > notice.size()); // the decoding error follows
    }

    // The rounding option goes alone with "_method" "put"; an answer that is not JSON is told.
    void salesSettingsUpdate_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<bool>("updated");
        QTest::addColumn<QString>("notice");
        // An empty option stands for "none given": the test turns it into nullopt, and "_method"
        // is then the single part sent.
        QTest::newRow("no option") << QString() << 200 << QByteArray(R"({"message":"Done"})")
                                   << QStringList { "_method" } << true << "toast-ok:Done";
        QTest::newRow("an option") << QStringLiteral("nearest_0.1") << 200 << QByteArray("empty")
                                   << QStringList { "_method", "sale_rounding_option" } << true
                                   << "toast-ok:Updated successfully";
        // The status is 500 and the body is a page, so the task returns false and the notice
        // carries the decoding error after its prefix.
        QTest::newRow("a page") << QStringLiteral("round_up") << 500 << QByteArray("html")
                                << QStringList { "_method", "sale_rounding_option" } << false
                                << "toast-error:Update failed: ";
    }
    void salesSettingsUpdate()
    {
        QFETCH(QString, option);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, parts);
        QFETCH(bool, updated);
        QFETCH(QString, notice);
        ClientSessionFixture f;
        f.server.on("POST", f.api("/business/4"), answer(status, body));
        BusinessUpdateRepository repo(&f.session, f.overlay);
        // Keeps "no option" apart from an option with empty text, since the repository takes an
        // optional.
        const std::optional<QString> sent = option.isEmpty() ? std::nullopt : std::optional<QString>(option);
        QCOMPARE(awaitTask(repo.updateSalesSettings(QStringLiteral("4"), sent)), updated);
        const auto request = f.server.lastRequest();
        QCOMPARE(textParts(request), parts);
        QCOMPARE(part(request, "_method"), QStringLiteral("put"));
        if (sent)
            QCOMPARE(part(request, "sale_rounding_option"), option);
        // value(0) gives an empty string when no notice was recorded, so the check fails with a
        // message where at(0) would stop on an assertion.
        QVERIFY2(f.overlay->notices().value(0).startsWith(notice), qPrintable(f.overlay->notices().value(0)));
    }

    // The paper size is a form post of its own under the busy overlay, judged by its status.
    void invoiceSizeChange_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("notice");
        QTest::newRow("200") << 200 << QByteArray(R"({"message":"Invoice size updated"})") << true
                             << "toast-ok:Invoice size updated";
        QTest::newRow("403") << 403 << QByteArray(R"({"message":"Not allowed"})") << false
                             << "toast-error:Not allowed";
        // Unlike the profile update, a page as the answer does not lead to a decoding error here:
        // the notice falls back to the status, "Update failed. Status: 503".
        QTest::newRow("maintenance") << 503 << QByteArray("html") << false
                                     << "toast-error:Update failed. Status: 503";
    }
    void invoiceSizeChange()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, changed);
        QFETCH(QString, notice);
        ClientSessionFixture f;
        f.server.on("POST", f.api("/invoice-settings/update"), answer(status, body));
        InvoiceSizeRepo repo(&f.session, f.overlay);
        QCOMPARE(awaitTask(repo.invoiceSizeChange(QStringLiteral("3_inch_80mm"))), changed);
        const auto request = f.server.lastRequest();
        // Sent as form fields, not as multipart parts, and nothing but the size goes along.
        QCOMPARE(request.formFields, (QList<QPair<QString, QString>> { { "invoice_size", "3_inch_80mm" } }));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok"));
        // The whole log is compared, so the order counts: the busy overlay is raised with an empty
        // text and dismissed before the notice appears.
        QCOMPARE(f.overlay->events, (QStringList { "busy:", "dismiss", notice }));
    }

    // Without the settings right nothing is sent: a red snack bar says why.
    void writesAskTheSettingsRight_data()
    {
        // Selects which of the three writes the test calls: 0 for the profile, 1 for the sales
        // settings, 2 for the paper size.
        QTest::addColumn<int>("write");
        QTest::newRow("profile") << 0;
        QTest::newRow("sales settings") << 1;
        QTest::newRow("paper size") << 2;
    }
    void writesAskTheSettingsRight()
    {
        QFETCH(int, write);
        ClientSessionFixture f;
        f.session.fullAccess = false;
        // The user may read the settings but not change them, which shows that the read right is
        // not enough for a write.
        f.session.permissions = { QStringLiteral("manage-settings.read") };
        // Starts as true so that the check below passes only if the write itself returned false.
        bool done = true;
        // The repositories are temporaries. They live until the end of the full expression, so
        // they are still there while awaitTask() runs the task.
        if (write == 0)
            done = awaitTask(BusinessUpdateRepository(&f.session, f.overlay).updateProfile(positional()));
        else if (write == 1)
            done
                = awaitTask(BusinessUpdateRepository(&f.session, f.overlay).updateSalesSettings("1", "none"));
        else
            done = awaitTask(InvoiceSizeRepo(&f.session, f.overlay).invoiceSizeChange("2_inch_58mm"));
        QVERIFY(!done);
        QCOMPARE(f.server.requestCount(), 0);
        // The snack bar is the single event, so the refusal comes before the paper size write
        // raises its busy overlay.
        QCOMPARE(f.overlay->events,
            QStringList { QStringLiteral("snack-error:") + QString::fromUtf8(kSettingsPermissionDenied) });
    }

    // The list keeps only the entries whose status is the JSON value true.
    void currencyListKeepsActiveEntries()
    {
        // Entries 1 and 6 stay. The others drop out for a status that is false, missing, the
        // number 1 or the text "1", so nothing is converted to a boolean. The is_default value of
        // entry 6 plays no part.
        ClientSessionFixture f;
        f.server.on("GET", f.api("/currencies"), FakeResponse::json(R"({"data":[
            {"id":1,"name":"US Dollar","symbol":"$","status":true,"country_name":"USA","position":"left"},
            {"id":2,"name":"Euro","symbol":"€","status":false},
            {"id":3,"name":"Taka","symbol":"৳"},
            {"id":4,"name":"Rupee","symbol":"₹","status":1},
            {"id":5,"name":"Yen","symbol":"¥","status":"1"},
            {"id":6,"name":"Pound","symbol":"£","status":true,"is_default":false}]})"));
        const CurrencyList list = awaitTask(CurrencyRepo().fetchAllCurrency(f.session));
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).label(), QStringLiteral("US Dollar - $"));
        QCOMPARE(list.at(1).label(), QStringLiteral("Pound - £"));
        // The dump is compared as text, so the order of the keys is fixed too. Members the answer
        // did not have, such as code and created_at, are written as null.
        QCOMPARE(list.at(0).toJson().dump(),
            std::string(R"({"id":1,"name":"US Dollar","country_name":"USA","code":null,)"
                        R"("symbol":"$","position":"left","status":true,"is_default":null,)"
                        R"("created_at":null,"updated_at":null})"));
    }

    // A member of the wrong kind fails the whole list; another status fails with the fixed text.
    void currencyListFailures_data()
    {
        // error is a text that the exception's message must contain, not the whole message.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("wrong kind") << 200 << QByteArray(R"({"data":[{"id":1,"name":5,"status":true}]})")
                                    << QStringLiteral("name");
        // The answer has a message of its own, "x", but the expected text is the fixed one.
        QTest::newRow("status") << 500 << QByteArray(R"({"message":"x"})")
                                << QStringLiteral("Failed to fetch Currency");
    }
    void currencyListFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        ClientSessionFixture f;
        f.server.on("GET", f.api("/currencies"), FakeResponse::json(status, body));
        // Stays empty if nothing is thrown, and then the check at the end fails, so a fetch that
        // succeeds cannot pass this test.
        QString message;
        try {
            awaitTask(CurrencyRepo().fetchAllCurrency(f.session));
        } catch (const ApiError& e) {
            message = e.message();
        } catch (const JsonError& e) {
            message = e.message();
        }
        QVERIFY2(message.contains(error), qPrintable(message));
    }

    // The id goes into the path and the status decides the result: 200 for currency 3 gives true
    // and 404 for currency 4 gives false. The last check shows that the first call sent a single
    // request to its path.
    void defaultCurrencyIsAGetOfItsId()
    {
        ClientSessionFixture f;
        f.server.on("GET", f.api("/currencies/3"), FakeResponse::json(R"({"message":"ok"})"));
        f.server.on("GET", f.api("/currencies/4"), FakeResponse::json(404, R"({"message":"no"})"));
        QVERIFY(awaitTask(CurrencyRepo().setDefaultCurrency(f.session, 3)));
        QVERIFY(!awaitTask(CurrencyRepo().setDefaultCurrency(f.session, 4)));
        QCOMPARE(f.server.requestsTo("GET", f.api("/currencies/3")).size(), 1);
    }

    // Loading the printing form: "meta" sets the header switches, == 1 the others; a size or
    // language the dropdowns do not have is shown as the first fallback but saved as stored.
    void printingFormLoads_data()
    {
        // size and language are what the form shows, while sentSize and sentLanguage are what
        // update() hands on. They differ when the stored value is not among the dropdown's
        // choices.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("on");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("sentSize");
        QTest::addColumn<QString>("sentLanguage");
        const QStringList header { "show_company_name", "show_phone_number", "show_address", "show_email",
            "show_vat" };
        // Without "meta" all five header switches are on. show_note is 1 and joins them, while
        // show_warranty is 0 and does not. The size "a4" is shown as "2_inch_58mm" but sent as
        // "a4"; the missing language is shown as "english" and not sent.
        QTest::newRow("no meta") << QByteArray(
            R"({"id":1,"show_note":1,"show_warranty":0,"invoice_size":"a4"})")
                                 << (header + QStringList { "show_note" }) << "2_inch_58mm"
                                 << "english"
                                 << "a4"
                                 << "<absent>";
        // With "meta" present a header switch needs the value 1 there: show_email is 2, show_vat
        // is 0 and the phone and address are missing, so all four are off. show_a4_invoice_logo is
        // 2 and is off as well, which leaves two switches on.
        QTest::newRow("meta") << QByteArray(
            R"({"id":1,"meta":{"show_company_name":1,"show_vat":0,"show_email":2},)"
            R"("show_gratitude_msg":1,"show_a4_invoice_logo":2,"invoice_size":"3_inch_80mm",)"
            R"("invoice_language":"all_language"})")
                              << QStringList { "show_company_name", "show_gratitude_msg" } << "3_inch_80mm"
                              << "all_language"
                              << "3_inch_80mm"
                              << "all_language";
        // Neither stored value is among the dropdown's choices, so both are shown as their
        // fallback, yet a save hands back "invoice_3" and "bangla" unchanged.
        QTest::newRow("a layout id") << QByteArray(
            R"({"id":1,"invoice_size":"invoice_3","invoice_language":"bangla"})")
                                     << header << "2_inch_58mm"
                                     << "english"
                                     << "invoice_3"
                                     << "bangla";
    }
    void printingFormLoads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, on);
        QFETCH(QString, size);
        QFETCH(QString, language);
        QFETCH(QString, sentSize);
        QFETCH(QString, sentLanguage);
        const BusinessInfoData business = record(json);
        PrintingSettingsForm form;
        form.load(business);
        QStringList shown;
        for (const auto& [key, isOn] : form.visibility()) {
            if (isOn)
                shown.append(key);
        }
        // Compares the switches in the order visibility() returns them, so the rows have to list
        // their keys in that order.
        QCOMPARE(shown, on);
        QCOMPARE(form.shownInvoiceSize(), size);
        QCOMPARE(form.shownInvoiceLanguage(), language);
        // The two nullopts are the A4 and the thermal logo, in that order. No choice was made
        // since load(), so the size and language come from the record.
        const ProfileUpdate update = form.update(business, std::nullopt, std::nullopt);
        QCOMPARE(update.invoiceSize.value_or("<absent>"), sentSize);
        QCOMPARE(update.invoiceLanguage.value_or("<absent>"), sentLanguage);
        // None of the rows has a category, and the form leaves it unset instead of making up an
        // empty one.
        QVERIFY(!update.businessCategoryId);
    }

    // What this visit changed is what the save sends; the texts go trimmed.
    void printingFormSendsThisVisitsChoices()
    {
        PrintingSettingsForm form;
        // The stored size is "invoice_3", so the check for "3_inch_80mm" below proves that a
        // choice made in this visit wins over the record.
        const BusinessInfoData business = record(
            R"({"id":7,"category":{"id":4,"name":"Grocery"},"invoice_size":"invoice_3","companyName":"Shop"})");
        form.load(business);
        form.sizeChanged(QStringLiteral("3_inch_80mm"));
        form.chooseLanguage(QStringLiteral("all_language"));
        form.setText(PrintingSettingsForm::CompanyName, QStringLiteral("  Corner Shop "));
        form.setShown(QStringLiteral("show_vat"), false);
        const ProfileUpdate update = form.update(business, QStringLiteral("/tmp/a4.png"), std::nullopt);
        QCOMPARE(update.id, QStringLiteral("7"));
        // The category's id is the number 4 in the record and is sent as the text "4"; the
        // business id 7 becomes "7" in the same way.
        QCOMPARE(update.businessCategoryId, std::optional<QString>(QStringLiteral("4")));
        QCOMPARE(update.companyName, QStringLiteral("Corner Shop"));
        QCOMPARE(update.invoiceSize, std::optional<QString>(QStringLiteral("3_inch_80mm")));
        QCOMPARE(update.invoiceLanguage, std::optional<QString>(QStringLiteral("all_language")));
        QCOMPARE(update.a4InvoiceLogo, std::optional<QString>(QStringLiteral("/tmp/a4.png")));
        QVERIFY(!update.thermalInvoiceLogo);
        // A switch turned off is sent as 0, not left out. That matters because the repository
        // sends a missing key as "1".
        QVERIFY(update.invoiceVisibilityMeta->contains(QPair<QString, int>("show_vat", 0)));
        // A name made of spaces counts as no name, which fits the trimming done by update().
        QVERIFY(!PrintingSettingsForm::isValidCompanyName(QStringLiteral("   ")));
    }
};

// Nothing here creates a widget, so the main without a GUI application is enough and the tests run
// without a display.
QTEST_GUILESS_MAIN(TestSettingsLogic)
#include "test_settings_logic.moc"
