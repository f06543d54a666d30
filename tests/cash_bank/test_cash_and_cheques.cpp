/*
 * Exercises the money screens' logic against a fake HTTP server: cash entries, bank transfers,
 * account histories, cheques, and the filters that narrow them. The write tests share one path:
 * stub the server, watch the lists concerned, run a repository call with a recording feedback
 * object, then compare the request sent, the messages raised and the number of list fetches. The
 * read tests feed JSON to models or providers and check what is accepted, what fails and with
 * which text. The remaining tests call pure functions for labels, amounts, dates, periods and
 * searches, mostly driven by tables. Stubs are set before the call that needs them, and each test
 * builds its own fixtures.
 */
#include "cash_bank/logic/bank_transaction_history.h"
#include "cash_bank/logic/bank_transaction_repo.h"
#include "cash_bank/logic/cash_filter.h"
#include "cash_bank/logic/cash_in_hand_repo.h"
#include "cash_bank/logic/cheques_list_model.h"
#include "cash_bank/logic/money_rules.h"
#include "cash_bank/logic/transaction_kinds.h"
#include "core/records/bank_account_provider.h"
#include "support/await_task.h"
#include "support/json_parsers.h"
#include "support/recording_feedback.h"
#include "support/signed_in_fixture.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <memory>

using namespace orvella;
using namespace orvella::cash_bank;
using orvella::test::FakeResponse;
using orvella::test::SignedInFixture;

namespace {

// A user whose only listed right is to read banks. Tests sign in with it to show that a write is
// refused on the client, before a request reaches the server.
const QByteArray kClerk = R"({"id":3,"visibility":{"banks":{"read":"1"}}})";

// Each call gives a new recorder, so the events of one write never mix with those of another. The
// test keeps its shared pointer and reads the events after the awaited task has ended.
std::shared_ptr<RecordingFeedback> feedback()
{
    return std::make_shared<RecordingFeedback>();
}

// "name=value" of each text part, in order; a file part as "name@file".
QStringList partsOf(const orvella::test::RecordedRequest& request)
{
    // The order of the parts is kept, so a comparison with an expected list also fixes the order
    // in which the form is sent. A part named amount with the body 500 becomes "amount=500"; for a
    // file only the part name is checked, not its content.
    QStringList out;
    for (const auto& part : request.parts) {
        if (part.filename.isEmpty())
            out.append(QString::fromUtf8(part.name + '=' + part.body));
        else
            out.append(QString::fromUtf8(part.name) + QStringLiteral("@file"));
    }
    return out;
}

// No zone is given, so the value is in local time. periodRanges reads only its date and time
// fields and puts them into the zone of the row.
QDateTime at(int y, int m, int d, int h = 12, int min = 0, int s = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s));
}

// Builds one row for the filter test. A null date, user or invoice leaves that field unset, which
// is how a row with no date is made; a given user always has id 1.
TransactionData cashRow(const char* kind, const char* date, double amount, const char* user = nullptr,
    const char* invoice = nullptr)
{
    TransactionData row;
    row.transactionType = QString::fromLatin1(kind);
    if (date)
        row.date = QString::fromLatin1(date);
    // Whole amounts become integer numbers and others real ones. 50 survives the round trip
    // through qint64 and is stored as an integer; 50.5 would come back as 50 and is stored as a
    // real. The amount must fit in qint64, because a conversion out of range is undefined.
    row.amount = amount == double(qint64(amount)) ? JsonNumber::integer(qint64(amount)) : JsonNumber::real(amount);
    if (user)
        row.user = TransactionUser { 1, QString::fromLatin1(user) };
    if (invoice)
        row.invoiceNo = QString::fromLatin1(invoice);
    return row;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table first,
// and the slot of the same name then runs once for each row, fetching the columns by name and
// type.
class TestCashAndCheques final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kindsLabelAndColour_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("fromBank"); // -1: none
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("cashOut");
        QTest::addColumn<bool>("historyOutOf7");
        QTest::newRow("add cash") << "adjust_cash" << "credit" << -1 << "ADJUST CASH" << false << false;
        QTest::newRow("reduce cash") << "adjust_cash" << "debit" << -1 << "ADJUST CASH" << true << false;
        QTest::newRow("cash to bank") << "cash_to_bank" << "" << -1 << "CASH TO BANK" << true << false;
        QTest::newRow("bank to cash from 7") << "bank_to_cash" << "" << 7 << "BANK TO CASH" << false << true;
        QTest::newRow("bank to bank from 7") << "bank_to_bank" << "" << 7 << "BANK TO BANK" << false << true;
        // Same kind as the row above, but the money leaves account 8 while the history shown is
        // that of account 7, so it counts as incoming.
        QTest::newRow("bank to bank into 7") << "bank_to_bank" << "" << 8 << "BANK TO BANK" << false << false;
        QTest::newRow("bank debit") << "adjust_bank" << "debit" << 7 << "ADJUST BANK" << false << true;
        QTest::newRow("bank credit") << "adjust_bank" << "credit" << 7 << "ADJUST BANK" << false << false;
        // A kind outside the known ones still gets an upper-case label, but it is never shown as
        // outgoing, even with the type debit and a matching source account.
        QTest::newRow("unknown") << "refund" << "debit" << 7 << "REFUND" << false << false;
    }
    void kindsLabelAndColour()
    {
        QFETCH(QString, kind);
        QFETCH(QString, type);
        QFETCH(int, fromBank);
        QFETCH(QString, label);
        QFETCH(bool, cashOut);
        QFETCH(bool, historyOutOf7);
        QCOMPARE(kindLabel(kind), label);
        // The cash rule looks at the type only where the kind needs it: adjust_cash is out with
        // debit and in with credit, while cash_to_bank is out with an empty type.
        QCOMPARE(cashRowIsOut(kind, type), cashOut);
        // The table cannot hold an empty optional, so -1 stands for no source account and is
        // turned into nullopt here.
        const auto from = fromBank < 0 ? std::nullopt : std::optional<double>(fromBank);
        QCOMPARE(historyRowIsOut(kind, type, from, 7), historyOutOf7);
        QCOMPARE(amountColour(cashOut), QString::fromLatin1(cashOut ? "#D32F2F" : "#388E3C"));
        // Both null checks ignore the row's columns: a missing kind has the label N/A and counts
        // as incoming.
        QCOMPARE(kindLabel(std::nullopt), QStringLiteral("N/A"));
        QVERIFY(!cashRowIsOut(std::nullopt, std::nullopt));
    }

    void cashListIsStrict()
    {
        const QByteArray body = R"({"message":"ok","total_balance":1250.5,"data":[
          {"id":1,"platform":"cash","transaction_type":"adjust_cash","type":"credit","amount":500,
           "date":"2025-03-05","invoice_no":"C-1","user":{"id":2,"name":"Ann"},"image":null},
          {"id":2,"transaction_type":"cash_to_bank","amount":50.5,"to_bank":7,"user":null}]})";
        // The same body goes through each parser the helper offers, and the parser's name is the
        // failure message, so a difference between them can be traced.
        forEachParser(body, [](JsonView root, const char* parser) {
            const CashTransactionModel model = CashTransactionModel::fromJson(root);
            QVERIFY2(model.rows().size() == 2, parser);
            QCOMPARE(model.balance(), 1250.5);
            QCOMPARE(model.rows().at(0).user->name, std::optional<QString>(QStringLiteral("Ann")));
            // The second row has a null user and no date, which the model accepts; its numeric
            // to_bank is read back as the text 7.
            QCOMPARE(model.rows().at(1).toBank->toString(), QStringLiteral("7"));
        });
        // An object without total_balance or data is not an error here: the balance falls back to
        // 0.
        QCOMPARE(CashTransactionModel::fromJson(parseJson(QByteArray("{}"))).balance(), 0.0);

        SignedInFixture f;
        // Only the second row is wrong, with its amount given as text. The whole list must fail
        // rather than drop that row, since a shortened list would show a misleading history.
        f.server.on("GET", "/api/v1/cashes",
            FakeResponse::json(R"({"data":[{"id":1,"amount":5},{"id":2,"amount":"5"}]})"));
        try {
            // awaitTask passes the task's exception on, so QFAIL is reached only if the load
            // wrongly succeeds.
            awaitTask(f.container.future(cashTransactionHistoryProvider));
            QFAIL("a text amount must fail the list");
        } catch (const std::exception& e) {
            QVERIFY(QString::fromUtf8(e.what()).startsWith(QLatin1String("Network Error: ")));
            QVERIFY(QString::fromUtf8(e.what()).contains(QLatin1String("amount")));
        }
        // A second fixture has its own server and container, so the result already loaded above
        // cannot answer this read.
        SignedInFixture down;
        down.server.on("GET", "/api/v1/cashes", FakeResponse::json(500, "{}"));
        try {
            awaitTask(down.container.future(cashTransactionHistoryProvider));
            QFAIL("500 must fail");
        } catch (const std::exception& e) {
            // The text is built in layers: the status error is worded first, and the provider then
            // puts its Network Error prefix before it.
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Network Error: Exception: Failed to load cash data: 500"));
        }
    }

    // Each row names the exact form parts, in order, for the same input. An update differs from a
    // new entry in three ways: from is 0 instead of Cash, platform and _method are added, and
    // image_removed tells what becomes of the attachment.
    void cashWritesSendTheirFields_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("update");
        QTest::addColumn<bool>("newFile");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QStringList>("parts");
        // The input carries account 7 in this row too, yet no "to" part is expected: an adjustment
        // of cash has no target account.
        QTest::newRow("add cash")
            << "adjust_cash" << false << false << QString()
            << QStringList { "transaction_type=adjust_cash", "amount=500", "date=2025-03-05", "from=Cash",
                   "note=Float", "type=credit" };
        QTest::newRow("cash to bank with a file")
            << "cash_to_bank" << false << true << QString()
            << QStringList { "transaction_type=cash_to_bank", "amount=500", "date=2025-03-05", "from=Cash", "to=7",
                   "note=Float", "type=credit", "image@file" };
        // With neither a new file nor a kept path, the update tells the server that the attachment
        // is gone by sending image_removed=1.
        QTest::newRow("update, attachment dropped")
            << "adjust_cash" << true << false << QString()
            << QStringList { "transaction_type=adjust_cash", "amount=500", "date=2025-03-05", "from=0",
                   "note=Float", "type=credit", "platform=cash", "_method=PUT", "image_removed=1" };
        // A kept path turns image_removed to 0. The path itself is not sent.
        QTest::newRow("update, attachment kept")
            << "cash_to_bank" << true << false << "uploads/r.png"
            << QStringList { "transaction_type=cash_to_bank", "amount=500", "date=2025-03-05", "from=0", "to=7",
                   "note=Float", "type=credit", "platform=cash", "_method=PUT", "image_removed=0" };
        // A new file also gives image_removed=0, although no earlier path is kept, and the file
        // part comes last.
        QTest::newRow("update, new file")
            << "adjust_cash" << true << true << QString()
            << QStringList { "transaction_type=adjust_cash", "amount=500", "date=2025-03-05", "from=0",
                   "note=Float", "type=credit", "platform=cash", "_method=PUT", "image_removed=0", "image@file" };
    }
    void cashWritesSendTheirFields()
    {
        QFETCH(QString, kind);
        QFETCH(bool, update);
        QFETCH(bool, newFile);
        QFETCH(QString, kept);
        QFETCH(QStringList, parts);
        // The directory and its file are deleted when this object goes out of scope, so it has to
        // live until the upload has been awaited.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("receipt.png"));
        {
            // The inner block closes the file, which flushes the three bytes to disk before the
            // repository opens it.
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("png");
        }
        SignedInFixture f;
        QVERIFY(f.signedIn());
        // The list answers must be in place before the watches below, because watching starts the
        // fetches.
        f.server.on("GET", "/api/v1/cashes", FakeResponse::json(R"({"data":[]})"));
        f.server.on("GET", "/api/v1/banks", FakeResponse::json(R"({"data":[]})"));
        // The subscriptions are tied to this object and keep both lists in use, which is the state
        // in which a write is expected to fetch them again.
        QObject page;
        auto cash = f.container.watch(cashTransactionHistoryProvider, &page, [] {});
        auto banks = f.container.watch(bankListProvider, &page, [] {});
        // Three requests are the business record loaded at sign-in and the first fetch of each
        // list. Waiting for them makes the later counts of two mean one first fetch and one
        // refresh.
        QVERIFY(orvella::test::waitUntil([&] { return f.server.requests().size() >= 3; }));
        // An update is also a POST, to the path of the entry; the form part _method=PUT marks it
        // as a change.
        const QString path = update ? QStringLiteral("/api/v1/cashes/41") : QStringLiteral("/api/v1/cashes");
        f.server.on("POST", path, FakeResponse::json(201, "{}"));

        // The input is the same for each row apart from kind and attachment, so a part that
        // appears or vanishes is the repository's decision.
        CashTransferInput input;
        input.amount = *typedAmount(QStringLiteral("500"));
        input.date = wireDate(QDate(2025, 3, 5));
        input.note = QStringLiteral("Float");
        input.toBank = 7;
        input.kind = kind;
        input.type = QStringLiteral("credit");
        if (newFile)
            input.imagePath = file;
        if (!kept.isEmpty())
            input.keptImage = kept;
        // The id is set for new entries as well, where it must have no effect: the path stays
        // without it and no part carries it.
        input.id = 41;
        auto page1 = feedback();
        const bool ok = update ? awaitTask(CashTransactionRepo().updateCashTransfer(page1, f.container, input))
                               : awaitTask(CashTransactionRepo().createCashTransfer(page1, f.container, input));
        QVERIFY(ok);
        // The full list is compared, so a part that is extra, missing or out of place fails the
        // row.
        QCOMPARE(partsOf(f.server.requestsTo("POST", path).at(0)), parts);
        // The order matters to the user: the busy notice is dismissed before the result is shown,
        // and the form closes last, only after success.
        QCOMPARE(page1->events,
            QStringList({ update ? "busy:Updating..." : "busy:Transferring...", "dismiss",
                update ? "snack:Update successful" : "snack:Transfer successful", "close" }));
        // Both lists are fetched again.
        QVERIFY(orvella::test::waitUntil([&] {
            return f.server.requestsTo("GET", "/api/v1/cashes").size() == 2
                && f.server.requestsTo("GET", "/api/v1/banks").size() == 2;
        }));
    }

    void cashWriteFailuresAndDelete()
    {
        SignedInFixture clerk(kClerk);
        QVERIFY(clerk.signedIn());
        // Only the kind and the id are filled in. The refusal must come from the missing right,
        // before the other fields matter.
        CashTransferInput input;
        input.kind = QString::fromLatin1(kinds::kAdjustCash);
        input.id = 5;
        auto refused = feedback();
        QVERIFY(!awaitTask(CashTransactionRepo().updateCashTransfer(refused, clerk.container, input)));
        // The refused update reports the permission error by name, while the refused delete below
        // reports only an unknown error. notices() gives the messages without the busy and dismiss
        // steps.
        QCOMPARE(refused->notices(), QStringList { "snack-error:An error occurred: Exception: Permission denied" });
        auto notDeleted = feedback();
        QVERIFY(!awaitTask(CashTransactionRepo().deleteCashTransaction(notDeleted, clerk.container, 5)));
        QCOMPARE(notDeleted->notices(), QStringList { "snack-error:Deletion failed: Unknown error" });
        // Both refusals happen before the network: neither path was ever requested.
        QVERIFY(clerk.server.requestsTo("POST", "/api/v1/cashes/5").isEmpty());
        QVERIFY(clerk.server.requestsTo("DELETE", "/api/v1/cashes/5").isEmpty());

        SignedInFixture f;
        QVERIFY(f.signedIn());
        // When the server rejects the entry with a message, that message is shown to the user
        // after the prefix, in place of a general text.
        f.server.on("POST", "/api/v1/cashes", FakeResponse::json(422, R"({"message":"Too much"})"));
        auto failed = feedback();
        QVERIFY(!awaitTask(CashTransactionRepo().createCashTransfer(failed, f.container, input)));
        QCOMPARE(failed->notices(), QStringList { "snack-error:Transfer failed: Too much" });
        // The form stays open after a failure, so what was typed is not lost.
        QVERIFY(!failed->events.contains(QStringLiteral("close")));

        f.server.on("GET", "/api/v1/cashes", FakeResponse::json(R"({"data":[]})"));
        QObject page;
        auto cash = f.container.watch(cashTransactionHistoryProvider, &page, [] {});
        // The first load has to finish before the delete; otherwise the second GET awaited at the
        // end could not be told apart from it.
        QVERIFY(orvella::test::waitUntil([&] { return f.container.read(cashTransactionHistoryProvider).hasData(); }));
        f.server.on("DELETE", "/api/v1/cashes/5", FakeResponse::empty(204));
        auto deleted = feedback();
        QVERIFY(awaitTask(CashTransactionRepo().deleteCashTransaction(deleted, f.container, 5)));
        // Unlike a create or an update, a delete sends no close event.
        QCOMPARE(deleted->events,
            QStringList({ "busy:Deleting...", "dismiss", "snack:Transaction deleted successfully!" }));
        QVERIFY(orvella::test::waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/cashes").size() == 2; }));
    }

    // The expected text is what goes to the server, and it is empty where the amount is refused.
    // An empty field and an unusable one are separate problems, so that the form can word them
    // differently.
    void amountChecksAndDates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("problem"); // -1 none, 0 required, 1 invalid
        QTest::addColumn<QString>("sent");
        QTest::newRow("empty") << "" << 0 << "";
        QTest::newRow("zero") << "0" << 1 << "";
        QTest::newRow("negative") << "-5" << 1 << "";
        QTest::newRow("words") << "ten" << 1 << "";
        QTest::newRow("whole") << "500" << -1 << "500";
        // The amount is sent as a number, not as typed: 500.50 loses its last zero. The next row
        // shows that it is not rounded to two decimals either.
        QTest::newRow("decimal") << "500.50" << -1 << "500.5";
        QTest::newRow("three decimals") << "10.555" << -1 << "10.555";
    }
    void amountChecksAndDates()
    {
        QFETCH(QString, typed);
        QFETCH(int, problem);
        QFETCH(QString, sent);
        const auto found = checkAmount(typed);
        QCOMPARE(found ? int(*found) : -1, problem);
        // typedAmount returns an optional, so its value is read only where the check found no
        // problem.
        if (problem < 0)
            QCOMPARE(typedAmount(typed)->toString(), sent);
        // Wire dates are ASCII whatever the language.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        QCOMPARE(wireDate(QDate(2025, 3, 5)), QStringLiteral("2025-03-05"));
        QCOMPARE(shownFormDate(QDate(2025, 3, 5)), QStringLiteral("05/03/2025"));
        // The default locale belongs to the whole process, so it is set back before other tests
        // format anything.
        QLocale::setDefault(QLocale::c());
        // The day may be followed by a T or by a blank and a time, but it must come first and in
        // year-month-day order; the day-first text below gives no date.
        QCOMPARE(leadingDate(QStringLiteral("2025-03-05T10:00:00.000000Z")), std::optional(QDate(2025, 3, 5)));
        QCOMPARE(leadingDate(QStringLiteral("2025-03-05 10:00:00")), std::optional(QDate(2025, 3, 5)));
        QCOMPARE(leadingDate(QStringLiteral("05/03/2025")), std::nullopt);
        QCOMPARE(shownListDate(QStringLiteral("2025-03-05T10:00:00")), QStringLiteral("05 Mar, 2025"));
        // Text that holds no readable date is shown unchanged rather than as a blank.
        QCOMPARE(shownListDate(QStringLiteral("soon")), QStringLiteral("soon"));
    }

    // List dates take the month's abbreviation of the given language.
    void listDatesInTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("shown");
        // The expected texts follow the locale's own short month names, so their length and the
        // dot vary: German has März without a dot, French has déc. with one.
        QTest::newRow("English") << "en" << "2025-03-05" << "05 Mar, 2025";
        QTest::newRow("German") << "de" << "2025-03-05 10:00:00" << "05 März, 2025";
        QTest::newRow("French, with a zone") << "fr" << "2025-12-19T08:00:00.000000Z" << "19 déc., 2025";
        QTest::newRow("unreadable") << "de" << "soon" << "soon";
    }
    void listDatesInTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, date);
        QFETCH(QString, shown);
        // The locale is passed in, so the process default is left alone.
        QCOMPARE(shownListDate(date, QLocale(language)), shown);
    }

    // Each row gives the clock reading and the whole days expected, from 00:00:00 to 23:59:59 in
    // the row's zone. The moments are picked where calendar arithmetic can slip: the first of a
    // month, January, a leap year and clock changes.
    void periodRanges_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDateTime>("now"); // fields in the zone
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("from"); // "yyyy-MM-dd HH:mm:ss" in the zone, "" none
        QTest::addColumn<QString>("to");
        const QDateTime endOfMarch = at(2025, 3, 31, 18);
        QTest::newRow("today") << "UTC" << endOfMarch << "Today" << "2025-03-31 00:00:00" << "2025-03-31 23:59:59";
        QTest::newRow("yesterday on the 1st")
            << "UTC" << at(2025, 3, 1) << "Yesterday" << "2025-02-28 00:00:00" << "2025-02-28 23:59:59";
        // 2024 is a leap year, so the month before March ends on the 29th.
        QTest::newRow("last month on 1 March")
            << "UTC" << at(2024, 3, 1) << "Last Month" << "2024-02-01 00:00:00" << "2024-02-29 23:59:59";
        QTest::newRow("last month in January")
            << "UTC" << at(2025, 1, 15) << "Last Month" << "2024-12-01 00:00:00" << "2024-12-31 23:59:59";
        QTest::newRow("current month at its end")
            << "UTC" << endOfMarch << "Current Month" << "2025-03-01 00:00:00" << "2025-03-31 23:59:59";
        // The current year runs up to the end of today, not to 31 December. Five minutes into 1
        // January the range is that single day.
        QTest::newRow("current year") << "UTC" << at(2025, 1, 1, 0, 5) << "Current Year" << "2025-01-01 00:00:00"
                                      << "2025-01-01 23:59:59";
        // A key that is not known falls back to the current year instead of giving an open range.
        QTest::newRow("unknown key is the year")
            << "UTC" << at(2025, 6, 2) << "Fortnight" << "2025-01-01 00:00:00" << "2025-06-02 23:59:59";
        // The custom key has no range of its own; its days come from the pickers.
        QTest::newRow("custom") << "UTC" << endOfMarch << "Custom Date" << "" << "";
        // Clocks go forward on 30 March 2025 in London: still whole calendar days.
        QTest::newRow("last 7 days over a clock change")
            << "Europe/London" << at(2025, 4, 2, 0, 30) << "Last 7 Days" << "2025-03-27 00:00:00"
            << "2025-04-02 23:59:59";
        // 24 hours before 00:30 on 31 March is 23:30 on 29 March, which is the wrong day. Stepping
        // by calendar day gives the 30th.
        QTest::newRow("yesterday after a clock change")
            << "Europe/London" << at(2025, 3, 31, 0, 30) << "Yesterday" << "2025-03-30 00:00:00"
            << "2025-03-30 23:59:59";
        // Thirty days with today included: 10 April less 29 days is 12 March.
        QTest::newRow("last 30 days over a clock change")
            << "Europe/London" << at(2025, 4, 10, 0, 30) << "Last 30 Days" << "2025-03-12 00:00:00"
            << "2025-04-10 23:59:59";
    }
    void periodRanges()
    {
        QFETCH(QString, zone);
        QFETCH(QDateTime, now);
        QFETCH(QString, key);
        QFETCH(QString, from);
        QFETCH(QString, to);
        const QTimeZone tz(zone.toLatin1());
        // The zone is looked up in the system's time zone data; without an entry for it the row
        // stops here instead of comparing wrong times.
        QVERIFY(tz.isValid());
        // The fields are placed in the zone as they stand, with no conversion, so 00:30 in the
        // table means 00:30 in London.
        const QDateTime there(now.date(), now.time(), tz);
        const CashPeriod period = cashPeriodRange(key, there);
        // A missing bound becomes an empty text, which compares equal to the empty column. Other
        // moments are converted to the row's zone before they are formatted.
        const auto shown = [&](const std::optional<QDateTime>& moment) {
            return moment ? moment->toTimeZone(tz).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
        };
        QCOMPARE(shown(period.from), from);
        QCOMPARE(shown(period.to), to);
    }

    void filterBarSheet()
    {
        const QDateTime now = QDateTime(QDate(2025, 3, 10), QTime(9, 0), QTimeZone::utc());
        CashFilterBarState bar(cash_periods::keys(), now);
        QCOMPARE(bar.selectedKey(), QStringLiteral("Today"));
        // The first keystroke reports the text with today's range.
        const CashFilterState first = bar.setSearch(QStringLiteral("ann"));
        QCOMPARE(first.searchQuery, QStringLiteral("ann"));
        QCOMPARE(first.fromDate->date(), QDate(2025, 3, 10));

        // Cancel keeps the earlier choice: openSheet starts from the selection again.
        bar.openSheet();
        bar.choosePending(QStringLiteral("Last Month"));
        // Opening the sheet again, with no apply in between, throws away the pending Last Month
        // and goes back to the selected Today.
        bar.openSheet();
        QCOMPARE(bar.pendingKey(), QStringLiteral("Today"));

        // A To day before the From day moves the From day; a From day after the To day moves the To day.
        bar.choosePending(QStringLiteral("Custom Date"));
        // The custom choice starts with today's days, so From is 10 March. Picking 2 March as the
        // To day pulls From back to 2 March at 00:00:00; picking 4 March as From then pushes To to
        // 4 March at 23:59:59.
        bar.pickTo(QDate(2025, 3, 2));
        QCOMPARE(bar.pending().from->date(), QDate(2025, 3, 2));
        QCOMPARE(bar.pending().from->time(), QTime(0, 0));
        bar.pickFrom(QDate(2025, 3, 4));
        QCOMPARE(bar.pending().to->date(), QDate(2025, 3, 4));
        QCOMPARE(bar.pending().to->time(), QTime(23, 59, 59));

        // Only a From day: the end is that day's end. No days: no period at all.
        bar.openSheet();
        bar.choosePending(QStringLiteral("Yesterday"));
        // Picking a day while Yesterday is pending turns the choice into a custom one, as the
        // selected key shows after apply. The preset leaves no To day behind, so the end is taken
        // from the From day.
        bar.pickFrom(QDate(2025, 2, 1));
        CashFilterState applied = bar.apply(now);
        QCOMPARE(bar.selectedKey(), QStringLiteral("Custom Date"));
        QCOMPARE(applied.toDate->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("2025-02-01 23:59:59"));
        bar.openSheet();
        bar.choosePending(QStringLiteral("Today"));
        bar.choosePending(QStringLiteral("Custom Date")); // the cleared days take the selection's
        QVERIFY(bar.pending().from);
        CashFilterBarState empty(cash_periods::keys(), now);
        empty.openSheet();
        empty.choosePending(QStringLiteral("Yesterday"));
        empty.choosePending(QStringLiteral("Custom Date"));
        QVERIFY(empty.pending().from); // Today's start, carried over
        // With the custom key as the only one, the bar starts without days to carry over, so apply
        // gives a filter with neither bound.
        CashFilterBarState none({ QStringLiteral("Custom Date") }, now);
        none.openSheet();
        applied = none.apply(now);
        QVERIFY(!applied.fromDate && !applied.toDate);
    }

    // The kept column lists positions in the five rows built by the test, counted from 0.
    void cashSearchAndPeriod_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("from"); // ISO or empty
        QTest::addColumn<QString>("to");
        QTest::addColumn<QList<qsizetype>>("kept");
        QTest::newRow("nothing") << "" << "" << "" << QList<qsizetype> { 0, 1, 2, 3, 4 };
        // The search ignores case but compares with the stored kind, underscore included. cash_to
        // is found in cash_to_bank and not in bank_to_cash; the next row shows that a blank does
        // not match the underscore.
        QTest::newRow("kind as stored") << "CASH_TO" << "" << "" << QList<qsizetype> { 1 };
        QTest::newRow("kind with a blank") << "cash to" << "" << "" << QList<qsizetype> {};
        QTest::newRow("first word") << "adjust" << "" << "" << QList<qsizetype> { 0, 2 };
        // The digits may stand anywhere in the amount: 50, 150 and 500 match, while 20 and 7 do
        // not.
        QTest::newRow("digits") << "50" << "" << "" << QList<qsizetype> { 0, 1, 2 };
        QTest::newRow("user") << "ANN" << "" << "" << QList<qsizetype> { 0 };
        QTest::newRow("invoice") << "c-9" << "" << "" << QList<qsizetype> { 3 };
        // As soon as a bound is set, a row with no date and one with an unreadable date are left
        // out, since they cannot be placed in the period.
        QTest::newRow("period drops undated")
            << "" << "2025-03-01T00:00:00" << "2025-03-31T23:59:59" << QList<qsizetype> { 0, 1 };
        // The second row is dated 22:00 on the last day. It stays because the period runs to
        // 23:59:59 and not to midnight at the day's start.
        QTest::newRow("last day kept") << "" << "2025-03-31T00:00:00" << "2025-03-31T23:59:59"
                                       << QList<qsizetype> { 1 };
        // With only a start, the period has no upper end.
        QTest::newRow("one-ended") << "" << "2025-04-01T00:00:00" << "" << QList<qsizetype> { 2 };
        // Search and period must both hold: adjust finds rows 0 and 2, the period keeps 0 and 1,
        // so only row 0 is left.
        QTest::newRow("both") << "adjust" << "2025-01-01T00:00:00" << "2025-03-31T23:59:59"
                              << QList<qsizetype> { 0 };
    }
    void cashSearchAndPeriod()
    {
        QFETCH(QString, search);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QList<qsizetype>, kept);
        const QList<TransactionData> rows { cashRow("adjust_cash", "2025-03-05", 50, "Ann"),
            cashRow("cash_to_bank", "2025-03-31T22:00:00", 150), cashRow("adjust_cash", "2025-04-02", 500),
            cashRow("bank_to_cash", nullptr, 20, nullptr, "C-9"), cashRow("bank_to_bank", "someday", 7) };
        CashFilterState filter;
        filter.searchQuery = search;
        // An empty column leaves the bound unset, which is different from a bound at some default
        // date.
        if (!from.isEmpty())
            filter.fromDate = QDateTime::fromString(from, Qt::ISODate);
        if (!to.isEmpty())
            filter.toDate = QDateTime::fromString(to, Qt::ISODate);
        // The filter returns row positions, not copies, in the order of the list.
        QCOMPARE(filterCashRows(rows, filter), kept);
    }

    // The target depends on the kind: an adjustment names the source account itself, a transfer
    // names the other account, and a move to cash sends 0.
    void bankTransfers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("type");
        QTest::newRow("adjustment") << "adjust_bank" << "7" << "debit";
        QTest::newRow("bank to bank") << "bank_to_bank" << "8" << "";
        QTest::newRow("bank to cash") << "bank_to_cash" << "0" << "";
    }
    void bankTransfers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, to);
        QFETCH(QString, type);
        SignedInFixture f;
        QVERIFY(f.signedIn());
        f.server.on("GET", "/api/v1/banks", FakeResponse::json(R"({"data":[]})"));
        f.server.on("GET", "/api/v1/bank-transactions", FakeResponse::json(R"({"data":[]})"));
        f.server.on("POST", "/api/v1/bank-transactions", FakeResponse::json(200, R"({"message":"Moved"})"));
        QObject page;
        auto banks = f.container.watch(bankListProvider, &page, [] {});
        // The provider is made per account, so accounts 7 and 8 fetch separately. Both use the
        // same path and differ only in the query, which is why two GETs on that path are awaited.
        auto history7 = f.container.watch(bankTransactionHistoryProvider(7), &page, [] {});
        auto history8 = f.container.watch(bankTransactionHistoryProvider(8), &page, [] {});
        QVERIFY(orvella::test::waitUntil([&] { return f.server.requestsTo("GET", "/api/v1/bank-transactions").size() == 2; }));

        // The fields are filled by position, so a change in the order of the struct's members
        // would change what is sent here.
        BankTransferInput input { kind, *typedAmount(QStringLiteral("500.50")), QStringLiteral("2025-03-05"),
            QStringLiteral("7"), to, QStringLiteral("Moved"), type, std::nullopt };
        auto sent = feedback();
        QVERIFY(awaitTask(BankTransactionRepo().createBankTransfer(sent, f.container, input)));
        // The type part is sent even when it is empty, as "type=", unlike the target part of a
        // cash adjustment, which is left out.
        QCOMPARE(partsOf(f.server.requestsTo("POST", "/api/v1/bank-transactions").at(0)),
            QStringList({ "transaction_type=" + kind, "amount=500.5", "date=2025-03-05", "from=7", "to=" + to,
                "note=Moved", "type=" + type }));
        QCOMPARE(sent->notices(), QStringList { "snack:Moved" });
        // The bank list and every history are fetched again.
        QVERIFY(orvella::test::waitUntil([&] {
            // Four history fetches are two first loads and two refreshes: the other account may be
            // affected too, so both histories are renewed, not only the source's.
            return f.server.requestsTo("GET", "/api/v1/bank-transactions").size() == 4
                && f.server.requestsTo("GET", "/api/v1/banks").size() == 2;
        }));

        SignedInFixture clerk(kClerk);
        QVERIFY(clerk.signedIn());
        auto refused = feedback();
        // The right to read banks does not cover moving money between them: the call is refused
        // and no POST is sent.
        QVERIFY(!awaitTask(BankTransactionRepo().createBankTransfer(refused, clerk.container, input)));
        QCOMPARE(refused->notices(), QStringList { "snack-error:An error occurred: Exception: Permission denied" });
        QVERIFY(clerk.server.requestsTo("POST", "/api/v1/bank-transactions").isEmpty());
    }

    void historyWindowAndDirection()
    {
        SignedInFixture f;
        // The dates sit on the edges of the window: one second before the year starts, its first
        // second, the last second of today and the day after. One row has no date at all.
        f.server.on("GET", "/api/v1/bank-transactions", FakeResponse::json(R"({"data":[
          {"id":1,"transaction_type":"bank_to_bank","amount":10,"date":"2024-12-31 23:59:59","from_bank":7},
          {"id":2,"transaction_type":"bank_to_bank","amount":10,"date":"2025-01-01T00:00:00","from_bank":7},
          {"id":3,"transaction_type":"adjust_bank","type":"credit","amount":10,"date":"2025-03-10 23:59:59"},
          {"id":4,"transaction_type":"cash_to_bank","amount":10,"date":"2025-03-11"},
          {"id":5,"transaction_type":"bank_to_cash","amount":10},
          {"id":6,"transaction_type":"bank_to_bank","amount":10,"date":"2025-02-01","from_bank":8}]})"));
        const TransactionHistoryListModel history = awaitTask(f.container.future(bankTransactionHistoryProvider(7)));
        // The account id goes into the query as a plain whole number.
        QCOMPARE(f.server.lastRequest().target, QByteArray("/api/v1/bank-transactions?bank_id=7"));
        const QList<TransactionData> rows = history.rows();
        const YearWindow window = yearWindow(QDateTime(QDate(2025, 3, 10), QTime(8, 0)));
        // The window runs from 1 January to the end of today, so 23:59:59 on 10 March is in
        // although the clock says 08:00. Rows 0 and 3 fall outside it and row 4 has no date. The
        // extra parentheses keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(historyRowsInWindow(rows, window), (QList<qsizetype> { 1, 2, 5 }));
        // Direction depends on whose history is shown: the last row leaves account 8, so it is out
        // for 8 and in for 7. The credit has no source account and is in.
        QVERIFY(rows.at(1).isOutOf(7));
        QVERIFY(!rows.at(5).isOutOf(7));
        QVERIFY(rows.at(5).isOutOf(8));
        QVERIFY(!rows.at(2).isOutOf(7));

        SignedInFixture bad;
        bad.server.on("GET", "/api/v1/bank-transactions", FakeResponse::json(404, "{}"));
        try {
            awaitTask(bad.container.future(bankTransactionHistoryProvider(7)));
            QFAIL("404 must fail");
        } catch (const std::exception& e) {
            // This error comes without the Network Error prefix that the cash and cheque lists
            // add.
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Failed to fetch transaction history. Status: 404"));
        }
    }

    void chequeTabsAndLines()
    {
        const QByteArray body = R"({"data":[
          {"id":1,"type":"pending","amount":100,"date":"2025-03-10T23:00:00","platform":"sale","user":{"id":1,"name":"Bo"}},
          {"id":2,"type":"Pending","amount":100,"date":"2025-02-10"},
          {"id":3,"type":"deposit","amount":100,"date":"2025-02-11","payment_type":{"id":7,"name":"City"}},
          {"id":4,"type":"deposit","amount":100,"date":"2025-02-12"},
          {"id":5,"type":"deposit","amount":100,"date":"2024-12-31"},
          {"id":6,"type":"deposit","amount":100,"date":"2025-03-11"},
          {"id":7,"type":"pending","amount":100,"date":"2023-05-01"},
          {"id":8,"type":"bounced","amount":100,"date":"2025-01-05"},
          {"id":9,"type":"deposit","amount":100}]})";
        const ChequeTransactionModel model = ChequeTransactionModel::fromJson(parseJson(body));
        const QList<ChequeTransactionData> rows = model.rows();
        const YearWindow window = yearWindow(QDateTime(QDate(2025, 3, 10), QTime(8, 0)));
        // Row 0 is dated later today than the clock and stays. Row 4 is a deposit of last year,
        // row 5 lies after today and row 8 has no date, so these three are left out.
        const QList<qsizetype> shown = chequesInWindow(rows, window);
        // An open cheque of an earlier year stays: this list is the only place that deposits it.
        QCOMPARE(shown, (QList<qsizetype> { 0, 1, 2, 3, 6, 7 }));
        // The tabs ignore case, so Pending is listed with pending. The bounced cheque is in the
        // window but belongs to neither tab.
        QCOMPARE(chequesOfTab(rows, shown, ChequeTab::Open), (QList<qsizetype> { 0, 1, 6 }));
        QCOMPARE(chequesOfTab(rows, shown, ChequeTab::Closed), (QList<qsizetype> { 2, 3 }));
        QVERIFY(rows.at(0).isOpen());
        QVERIFY(!rows.at(1).isOpen()); // the entry's own test is exact
        const QString open = QStringLiteral("Open");
        const QString cash = QStringLiteral("Cash");
        QCOMPARE(chequeDestinationText(rows.at(0), open, cash), open);
        // Because the exact test does not see Pending as open, the row is worded as deposited, and
        // with no payment type the cash label is used. Row 2 has one and shows its name.
        QCOMPARE(chequeDestinationText(rows.at(1), open, cash), QStringLiteral("Deposit to Cash"));
        QCOMPARE(chequeDestinationText(rows.at(2), open, cash), QStringLiteral("Deposit to City"));
        // Only the first letter is raised and the others are lowered, however the server wrote it.
        QCOMPARE(chequePlatformText(QStringLiteral("sALE")), QStringLiteral("Sale"));

        SignedInFixture f;
        f.server.on("GET", "/api/v1/cheques", FakeResponse::json(R"({"data":[{"id":"1"}]})"));
        try {
            awaitTask(f.container.future(chequeListProvider));
            QFAIL("a text id must fail");
        } catch (const std::exception& e) {
            QVERIFY(QString::fromUtf8(e.what()).startsWith(QLatin1String("Network Error: ")));
        }
    }

    void chequeDepositAndReopen()
    {
        SignedInFixture f;
        QVERIFY(f.signedIn());
        f.server.on("GET", "/api/v1/cheques", FakeResponse::json(R"({"data":[]})"));
        f.server.on("GET", "/api/v1/banks", FakeResponse::json(R"({"data":[]})"));
        QObject page;
        auto cheques = f.container.watch(chequeListProvider, &page, [] {});
        auto banks = f.container.watch(bankListProvider, &page, [] {});
        // The business record and the first load of both lists are in, so the later totals can be
        // counted exactly.
        QVERIFY(orvella::test::waitUntil([&] { return f.server.requests().size() >= 3; }));

        f.server.on("POST", "/api/v1/cheques", FakeResponse::json(201, "{}"));
        auto deposited = feedback();
        // The destination is passed as text: either the word cash, as here, or an account id, as
        // in the refused call further down.
        QVERIFY(awaitTask(ChequeRepository().depositCheque(
            deposited, f.container, 12, QStringLiteral("cash"), QStringLiteral("2025-03-05"), QStringLiteral("In"))));
        const auto post = f.server.requestsTo("POST", "/api/v1/cheques").at(0);
        // A deposit is sent as a URL-encoded form rather than in parts, and the cheque's id
        // travels as transaction_id.
        QCOMPARE(post.body, QByteArray("transaction_id=12&payment_type=cash&date=2025-03-05&note=In"));
        QCOMPARE(deposited->events,
            QStringList({ "busy:Depositing Cheque...", "dismiss", "snack:Cheque Deposited Successfully!", "close" }));

        f.server.on("POST", "/api/v1/cheque-reopen/12", FakeResponse::json(200, R"({"message":"Back"})"));
        auto reopened = feedback();
        QVERIFY(awaitTask(ChequeRepository().reOpenCheque(reopened, f.container, 12)));
        // For a re-open the path alone names the cheque, so the body must stay empty. The notice
        // is the server's own message, while the deposit above, answered with an empty object,
        // used a built-in text.
        QVERIFY(f.server.requestsTo("POST", "/api/v1/cheque-reopen/12").at(0).body.isEmpty());
        QCOMPARE(reopened->notices(), QStringList { "snack:Back" });
        QVERIFY(orvella::test::waitUntil([&] {
            // Three fetches of each list are the first load, the refresh after the deposit and the
            // one after the re-open. The bank list is included because both steps change account
            // balances.
            return f.server.requestsTo("GET", "/api/v1/cheques").size() == 3
                && f.server.requestsTo("GET", "/api/v1/banks").size() == 3;
        }));

        // Re-open moves money back, so it asks the deposit's right.
        SignedInFixture clerk(kClerk);
        QVERIFY(clerk.signedIn());
        auto refusedDeposit = feedback();
        QVERIFY(!awaitTask(ChequeRepository().depositCheque(
            refusedDeposit, clerk.container, 12, QStringLiteral("7"), QStringLiteral("2025-03-05"), QString())));
        // A refused deposit or re-open is worded as an unknown error behind its own prefix and
        // does not mention permission.
        QCOMPARE(refusedDeposit->notices(), QStringList { "snack-error:Deposit Failed: Unknown error" });
        auto refusedReopen = feedback();
        QVERIFY(!awaitTask(ChequeRepository().reOpenCheque(refusedReopen, clerk.container, 12)));
        QCOMPARE(refusedReopen->notices(), QStringList { "snack-error:Failed: Unknown error" });
        QVERIFY(clerk.server.requests().size() == 1); // the business record only
    }
};

// This main sets up a core application without a GUI, so the tests run with no display. The moc
// output is included below because the class with Q_OBJECT is defined in a source file and not in
// a header.
QTEST_GUILESS_MAIN(TestCashAndCheques)
#include "test_cash_and_cheques.moc"
