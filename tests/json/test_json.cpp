/*
 * Checks the JSON layer against tables of sample bodies: parsing, refusals, number kinds, the
 * lenient and strict member readers, list answers and writing. Each slot ending in _data fills a
 * table, and the slot of the same name runs once per row, fetching the columns by name. Two
 * parsers are under test, parseJson with its tree and JsonDocument with its views, and
 * throughBothParsers runs one check over both so that their rules cannot drift apart. Expected
 * results are mostly texts, because a text shows a value, its absence and its number kind in a
 * single comparison.
 */
#include "core/json/json.h"
#include "core/json/json_number.h"
#include "core/json/lenient.h"
#include "core/json/list_answer.h"
#include "core/json/strict.h"

#include "support/comma_decimal_locale.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

using orvella::Json;
using orvella::JsonError;
using orvella::JsonNumber;

// Test data columns store their values by meta type, so the enum is registered here, at global
// scope, before addColumn and QFETCH use it with JsonError::Reason.
Q_DECLARE_METATYPE(JsonError::Reason)

namespace {

QString optText(const std::optional<QString>& v)
{
    return v ? *v : QStringLiteral("<none>");
}

} // namespace

// Qt Test finds the tests through the private slots: it runs them in the order declared here and
// treats a slot ending in _data as the table of its namesake, not as a test. A new test needs its
// declaration in this section, or it does not run.
class TestJson final : public QObject {
    Q_OBJECT

private slots:
    void parseAcceptsJson_data();
    void parseAcceptsJson();
    void parseRejectsWithReason_data();
    void parseRejectsWithReason();

    void realText_data();
    void realText();
    void numbersKeepTheirKindAsSent_data();
    void numbersKeepTheirKindAsSent();
    void numbersIgnoreTheSystemLocale();
    void jsonNumberParse_data();
    void jsonNumberParse();
    void jsonNumberConversions();

    void lenientNumber_data();
    void lenientNumber();
    void lenientText_data();
    void lenientText();
    void lenientBool_data();
    void lenientBool();
    void lenientMembersFallBack();

    void strictReaders_data();
    void strictReaders();
    void strictRejectsNonObjectRecord();
    void fastParserAgreesWithTree_data();
    void fastParserAgreesWithTree();
    void fastParserRefusesLikeTree();
    void viewReadsMembersAndElements();
    void documentsKeepTheirValuesWhileParsersAreReused();

    void listAnswersLoseOnlyTheElementsThatDoNotParse_data();
    void listAnswersLoseOnlyTheElementsThatDoNotParse();
    void writesCompactUtf8InOrder();
    void qstringBridges();
};

void TestJson::parseAcceptsJson_data()
{
    // Columns come before rows, and each row streams its values in column order with the exact
    // column type. A plain literal streamed into a row becomes a QString, which is why the bodies
    // are wrapped in QByteArray.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("compact");
    QTest::newRow("object keeps key order") << QByteArray(R"({"z":1,"a":2})") << QByteArray(R"({"z":1,"a":2})");
    // Blanks are dropped but 2.0 is expected back as 2.0, not 2: the number kind is part of what
    // the round trip preserves.
    QTest::newRow("blanks around") << QByteArray(" \r\n [1, 2.0] \n") << QByteArray("[1,2.0]");
    // The three bytes EF BB BF ahead of the object are skipped and do not come back in the compact
    // text.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"a\":null}") << QByteArray(R"({"a":null})");
    // A body need not be an object or a list. The quoted 12 stays a text and is not turned into a
    // number.
    QTest::newRow("bare string") << QByteArray(R"("12")") << QByteArray(R"("12")");
}

void TestJson::parseAcceptsJson()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, compact);
    // Comparing the written text instead of the tree also catches a changed key order or number
    // kind.
    QCOMPARE(orvella::toJsonBytes(orvella::parseJson(body)), compact);
}

void TestJson::parseRejectsWithReason_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<JsonError::Reason>("reason");
    QTest::addColumn<QString>("message");
    // Shared by the three HTML rows, whose message is the same whatever the page holds.
    const QString html = QStringLiteral("The server sent an HTML page where JSON was expected");
    QTest::newRow("empty") << QByteArray() << JsonError::Reason::Empty
                           << QStringLiteral("The server sent an empty answer where JSON was expected");
    QTest::newRow("blanks only") << QByteArray(" \n\t") << JsonError::Reason::Empty
                                 << QStringLiteral("The server sent an empty answer where JSON was expected");
    // The word "secret" is planted in this body and in the trailing text row, to show that a
    // message does not quote what the server sent.
    QTest::newRow("html page") << QByteArray("<!DOCTYPE html><html><body>502 secret-token</body></html>")
                               << JsonError::Reason::HtmlPage << html;
    QTest::newRow("html after blanks") << QByteArray("\n  <html><p>down</p></html>") << JsonError::Reason::HtmlPage << html;
    // The tag is recognised in capitals and behind other text, so a page counts as HTML even when
    // it does not start with a tag.
    QTest::newRow("html after junk") << QByteArray("x\n<HTML>maintenance</HTML>") << JsonError::Reason::HtmlPage << html;
    // Byte positions in messages count from 1. This body has 12 bytes, so an error at byte 13
    // means that the text ended too early. In the next row the object takes 7 bytes and a blank
    // the 8th, so the stray text starts at byte 9.
    QTest::newRow("cut short") << QByteArray(R"({"data":[1,2)") << JsonError::Reason::Malformed
                               << QStringLiteral("The server's answer is not valid JSON (error at byte 13)");
    QTest::newRow("trailing text") << QByteArray(R"({"a":1} secret)") << JsonError::Reason::Malformed
                                   << QStringLiteral("The server's answer is not valid JSON (error at byte 9)");
    QTest::newRow("single quotes") << QByteArray("{'a':1}") << JsonError::Reason::Malformed
                                   << QStringLiteral("The server's answer is not valid JSON (error at byte 2)");
    // The syntax is valid here, but 1e400 does not fit a double. It counts as Malformed too, with
    // a message of its own that names no byte.
    QTest::newRow("number beyond a double") << QByteArray(R"({"a":1e400})") << JsonError::Reason::Malformed
                                            << QStringLiteral("The server's answer holds a number out of range");
}

void TestJson::parseRejectsWithReason()
{
    QFETCH(QByteArray, body);
    QFETCH(JsonError::Reason, reason);
    QFETCH(QString, message);
    try {
        orvella::parseJson(body);
        // Reached when no exception came. Without it, a body that is wrongly accepted would let
        // the row pass.
        QFAIL("parsed");
    } catch (const JsonError& e) {
        QCOMPARE(e.reason(), reason);
        QCOMPARE(e.message(), message);
        // Guards every row against a message that repeats the body; the two bodies holding this
        // word are the ones that could fail it.
        QVERIFY(!e.message().contains(QLatin1String("secret")));
    }
}

void TestJson::realText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // A whole real keeps ".0" so that its text stays different from that of the integer 1500.
    QTest::newRow("whole real") << 1500.0 << "1500.0";
    QTest::newRow("shortest round trip") << 15.299999999999997 << "15.299999999999997";
    QTest::newRow("sum with binary error") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("negative") << -2.5 << "-2.5";
    QTest::newRow("zero") << 0.0 << "0.0";
    // The sign of zero is kept, so -0.0 and 0.0 have different texts although they compare equal
    // as doubles.
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    QTest::newRow("large whole") << 123456789.0 << "123456789.0";
    // This row and the next three surround the upper limit: 1e20 is written out in full, while
    // 1e21 and beyond take an exponent with a plus sign.
    QTest::newRow("below 1e21 stays fixed") << 1e20 << "100000000000000000000.0";
    // Seventeen digits are enough to identify this double, and the places up to the point are
    // filled with zeros instead of further binary digits.
    QTest::newRow("shortest digits padded") << 123456789012345680000.0 << "123456789012345680000.0";
    QTest::newRow("exponent with fraction") << -2.5e30 << "-2.5e+30";
    QTest::newRow("1e21 uses exponent") << 1e21 << "1e+21";
    // The lower limit: 0.000001 is still written out, while 1.5e-7 in the next row takes an
    // exponent.
    QTest::newRow("1e-6 stays fixed") << 0.000001 << "0.000001";
    QTest::newRow("small uses exponent") << 1.5e-7 << "1.5e-7";
    // NaN and the infinities have no JSON form, but realQString still gives them a readable text.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "NaN";
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
}

void TestJson::realText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(orvella::realQString(value), text);
    // Reading the text back must give the value again. NaN and the infinities are left out, as
    // they have no digits to read back. QCOMPARE allows doubles a tiny difference, so the exact
    // check on the digits is the text comparison above.
    if (std::isfinite(value))
        QCOMPARE(std::stod(orvella::realText(value)), value);
}

void TestJson::numbersKeepTheirKindAsSent_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("integer");
    QTest::newRow("integer") << QByteArray("1500") << "1500" << true;
    QTest::newRow("whole real") << QByteArray("1500.0") << "1500.0" << false;
    QTest::newRow("long real") << QByteArray("15.299999999999997") << "15.299999999999997" << false;
    QTest::newRow("negative integer") << QByteArray("-7") << "-7" << true;
    // The way a number is written decides its kind, not its value: 1e3 is whole, yet it is a real
    // and reads back as 1000.0.
    QTest::newRow("exponent is a real") << QByteArray("1e3") << "1000.0" << false;
    QTest::newRow("trailing zeros dropped") << QByteArray("2.50") << "2.5" << false;
    // This is the largest unsigned 64-bit integer, above what qint64 holds, so JsonNumber takes it
    // as a real. The nearest double is 18446744073709551616, whose shortest digits padded with
    // zeros give the expected text.
    QTest::newRow("unsigned beyond qint64") << QByteArray("18446744073709551615") << "18446744073709552000.0" << false;
}

void TestJson::numbersKeepTheirKindAsSent()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(bool, integer);
    const Json value = orvella::parseJson(body);
    QCOMPARE(optText(orvella::numberText(value)), text);
    const auto n = JsonNumber::fromJson(value);
    // Stops the row when there is no number, because the lines below dereference n.
    QVERIFY(n);
    QCOMPARE(n->isInteger(), integer);
    // Written back, the kind survives: an integer has no point, a real has one.
    QCOMPARE(QString::fromStdString(orvella::toJsonText(n->toJson())).contains(QLatin1Char('.'))
                 || QString::fromStdString(orvella::toJsonText(n->toJson())).contains(QLatin1Char('e')),
             !integer);
}

// Qt takes the C library's number conventions from the system; a German system reads and
// writes a decimal comma there. Server numbers and their texts stay with the point.
void TestJson::numbersIgnoreTheSystemLocale()
{
    orvella::test::CommaDecimalLocale german;
    // Without this check the test would pass on a system lacking the locale while showing nothing,
    // because the point would be the decimal mark anyway.
    QVERIFY2(german.active(), "de_DE.UTF-8 is not available (scripts/setup.sh installs \"locales\")");
    // The values cover each direction: 7.5 goes from number to text, "12.25" from text to number,
    // and the last line below writes a number into JSON. A comma locale could break any one of
    // them alone.
    const Json value = orvella::parseJson(R"({"rate":7.5,"price":"12.25"})");
    QCOMPARE(optText(orvella::numberText(value["rate"])), QStringLiteral("7.5"));
    QCOMPARE(orvella::lenient::toNumber(value["price"]).value_or(0), 12.25);
    // Uses the string_view form of parse, while the table of jsonNumberParse passes a QString.
    const auto parsed = JsonNumber::parse(std::string_view("2.5e1"));
    QVERIFY(parsed && !parsed->isInteger());
    QCOMPARE(parsed->toDouble(), 25.0);
    QCOMPARE(orvella::toJsonText(Json { { "rate", 7.5 } }), std::string(R"({"rate":7.5})"));
}

void TestJson::jsonNumberParse_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("integer");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "12" << true << true << 12.0;
    QTest::newRow("blanks around") << " 12\t" << true << true << 12.0;
    // JSON itself forbids a leading plus and a leading point, but parse reads loose text and takes
    // both.
    QTest::newRow("plus sign") << "+5" << true << true << 5.0;
    QTest::newRow("minus sign") << "-3" << true << true << -3.0;
    QTest::newRow("whole real") << "12.0" << true << false << 12.0;
    QTest::newRow("fraction") << "1499.99" << true << false << 1499.99;
    QTest::newRow("exponent") << "1e3" << true << false << 1000.0;
    QTest::newRow("leading point") << ".5" << true << false << 0.5;
    // One above the largest qint64, 9223372036854775807, so the number falls back to a real. The
    // next row is the smallest qint64, which still fits and stays an integer.
    QTest::newRow("beyond qint64") << "9223372036854775808" << true << false << 9223372036854775808.0;
    QTest::newRow("qint64 minimum") << "-9223372036854775808" << true << true << -9223372036854775808.0;
    QTest::newRow("empty") << "" << false << false << 0.0;
    QTest::newRow("blank") << "  " << false << false << 0.0;
    QTest::newRow("word") << "abc" << false << false << 0.0;
    // A comma is refused and not taken as a decimal mark, so "1,5" becomes neither 1.5 nor 15.
    QTest::newRow("comma decimal") << "1,5" << false << false << 0.0;
    QTest::newRow("NaN") << "NaN" << false << false << 0.0;
    QTest::newRow("infinity") << "inf" << false << false << 0.0;
    QTest::newRow("hex") << "0x1F" << false << false << 0.0;
    QTest::newRow("two signs") << "--1" << false << false << 0.0;
    QTest::newRow("trailing garbage") << "12abc" << false << false << 0.0;
    // A value too large for a double is refused instead of turning into infinity, in keeping with
    // the refusal of "inf" above.
    QTest::newRow("huge exponent") << "1e999" << false << false << 0.0;
}

void TestJson::jsonNumberParse()
{
    QFETCH(QString, input);
    QFETCH(bool, valid);
    QFETCH(bool, integer);
    QFETCH(double, value);
    const auto n = JsonNumber::parse(input);
    QCOMPARE(bool(n), valid);
    // The integer and value columns of invalid rows are mere fillers, and n may not be
    // dereferenced there.
    if (!n)
        return;
    QCOMPARE(n->isInteger(), integer);
    QCOMPARE(n->toDouble(), value);
}

void TestJson::jsonNumberConversions()
{
    // Conversion cuts toward zero on both sides, so -12.9 gives -12 and not -13.
    QCOMPARE(JsonNumber::real(12.9).toInteger(), qint64(12));
    QCOMPARE(JsonNumber::real(-12.9).toInteger(), qint64(-12));
    // toInteger has no way to report failure, so a value out of range is held at the limit and NaN
    // gives 0. lenient::toInteger differs: it returns nothing for 1e30.
    QCOMPARE(JsonNumber::real(1e300).toInteger(), std::numeric_limits<qint64>::max());
    QCOMPARE(JsonNumber::real(std::nan("")).toInteger(), qint64(0));
    QCOMPARE(JsonNumber::integer(1500).toString(), QStringLiteral("1500"));
    QCOMPARE(JsonNumber::real(1500).toString(), QStringLiteral("1500.0"));
    // Equality includes the kind, so 5 and 5.0 are different JsonNumbers although their values are
    // equal.
    QVERIFY(JsonNumber::integer(5) != JsonNumber::real(5));
    QCOMPARE(JsonNumber(), JsonNumber::integer(0));
    QVERIFY(JsonNumber::integer(7).toJson().is_number_integer());
    QVERIFY(JsonNumber::real(7).toJson().is_number_float());
    // fromJson takes JSON numbers and does not look inside a text; reading digits from a text is
    // the work of parse.
    QVERIFY(!JsonNumber::fromJson(Json("7")));
}

namespace {

// Runs check over the body as read by each parser: the tree parser and the fast parser of big
// lists must agree on every rule.
template <class F> void throughBothParsers(const QByteArray& body, F check)
{
    // The tree and the document are locals that outlive the call to check, so the views handed
    // over stay valid during it; check should not keep them. A failed QVERIFY2 inside check
    // returns from the lambda alone, so the second parser still runs, and the name passed along
    // tells which one failed.
    const Json tree = orvella::parseJson(body);
    check(orvella::JsonView(tree), "tree");
    const orvella::JsonDocument document = orvella::JsonDocument::parse(body);
    check(document.root(), "fast");
}

} // namespace

void TestJson::lenientNumber_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("hasNumber");
    QTest::addColumn<double>("number");
    // The integer has its own presence flag because a value may be a usable number without being a
    // usable integer, as the 1e30 row shows.
    QTest::addColumn<bool>("hasInteger");
    QTest::addColumn<qint64>("integer");
    QTest::newRow("integer") << QByteArray("42") << true << 42.0 << true << qint64(42);
    QTest::newRow("real") << QByteArray("42.75") << true << 42.75 << true << qint64(42);
    QTest::newRow("negative real truncates toward zero") << QByteArray("-1.5") << true << -1.5 << true << qint64(-1);
    QTest::newRow("numeric text") << QByteArray(R"("1500")") << true << 1500.0 << true << qint64(1500);
    // Blanks around the digits are ignored, and the integer comes from cutting the real: 99.5
    // gives 99.
    QTest::newRow("decimal text") << QByteArray(R"(" 99.5 ")") << true << 99.5 << true << qint64(99);
    // The value is 2^53 + 1, which a double cannot hold, so the number reads as ...992 while the
    // integer must stay ...993. Reading integers by way of a double would break large ids.
    QTest::newRow("large id") << QByteArray("9007199254740993") << true << 9007199254740992.0 << true
                              << qint64(9007199254740993);
    QTest::newRow("non-numeric text") << QByteArray(R"("N/A")") << false << 0.0 << false << qint64(0);
    QTest::newRow("empty text") << QByteArray(R"("")") << false << 0.0 << false << qint64(0);
    QTest::newRow("boolean") << QByteArray("true") << false << 0.0 << false << qint64(0);
    QTest::newRow("null") << QByteArray("null") << false << 0.0 << false << qint64(0);
    QTest::newRow("object") << QByteArray(R"({"v":1})") << false << 0.0 << false << qint64(0);
    QTest::newRow("real beyond qint64") << QByteArray("1e30") << true << 1e30 << false << qint64(0);
}

void TestJson::lenientNumber()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, hasNumber);
    QFETCH(double, number);
    QFETCH(bool, hasInteger);
    QFETCH(qint64, integer);
    throughBothParsers(body, [&](orvella::JsonView value, const char* parser) {
        const auto n = orvella::lenient::toNumber(value);
        QVERIFY2(bool(n) == hasNumber, parser);
        // Compared with == and not QCOMPARE, so the double must match exactly.
        if (n)
            QVERIFY2(*n == number, parser);
        const auto i = orvella::lenient::toInteger(value);
        QVERIFY2(bool(i) == hasInteger, parser);
        if (i)
            QVERIFY2(*i == integer, parser);
    });

    // The same value as a member of a record reads the same way, with a fallback when unusable.
    throughBothParsers("{\"v\":" + body + '}', [&](orvella::JsonView record, const char* parser) {
        // The fallback is -1 for both readers, and each is judged by its own flag: for 1e30 the
        // number is returned and the integer falls back.
        QVERIFY2(orvella::lenient::number(record, "v", -1.0) == (hasNumber ? number : -1.0), parser);
        QVERIFY2(orvella::lenient::integer(record, "v", -1) == (hasInteger ? integer : qint64(-1)), parser);
    });
}

void TestJson::lenientText_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << QByteArray(R"("Rice 5kg")") << "Rice 5kg";
    // Blanks inside a text are kept here, although the number and boolean readers ignore them
    // around a value.
    QTest::newRow("text keeps blanks") << QByteArray(R"(" a ")") << " a ";
    QTest::newRow("bengali text") << QByteArray("\"\xE0\xA6\x9A\xE0\xA6\xBE\"") << QString::fromUtf8("\xE0\xA6\x9A\xE0\xA6\xBE");
    QTest::newRow("integer") << QByteArray("1500") << "1500";
    QTest::newRow("whole real") << QByteArray("1500.0") << "1500.0";
    QTest::newRow("long real") << QByteArray("15.299999999999997") << "15.299999999999997";
    QTest::newRow("boolean") << QByteArray("false") << "false";
    // A nested value becomes its compact JSON: the blanks go, while 2.0 keeps its kind.
    QTest::newRow("object as compact JSON") << QByteArray(R"({ "a" : [1, 2.0] })") << R"({"a":[1,2.0]})";
    QTest::newRow("null") << QByteArray("null") << "<none>";
}

void TestJson::lenientText()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    throughBothParsers(body, [&](orvella::JsonView value, const char* parser) {
        QVERIFY2(optText(orvella::lenient::toText(value)) == text, parser);
    });
}

void TestJson::lenientBool_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("result");
    QTest::newRow("true") << QByteArray("true") << "true";
    QTest::newRow("false") << QByteArray("false") << "false";
    QTest::newRow("one") << QByteArray("1") << "true";
    QTest::newRow("zero") << QByteArray("0") << "false";
    // Numbers count by value here, so 1.0 is as good as 1. Other numbers, such as 2 below, are not
    // taken as true.
    QTest::newRow("one as real") << QByteArray("1.0") << "true";
    QTest::newRow("text one") << QByteArray(R"("1")") << "true";
    QTest::newRow("text zero") << QByteArray(R"("0")") << "false";
    QTest::newRow("text true") << QByteArray(R"("true")") << "true";
    QTest::newRow("text false") << QByteArray(R"(" false ")") << "false";
    QTest::newRow("two is not a boolean") << QByteArray("2") << "<none>";
    QTest::newRow("text yes is not a boolean") << QByteArray(R"("yes")") << "<none>";
    // The words are matched in lower case only, so "True" gives no value instead of true.
    QTest::newRow("capitalised text") << QByteArray(R"("True")") << "<none>";
    QTest::newRow("null") << QByteArray("null") << "<none>";
}

void TestJson::lenientBool()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, result);
    throughBothParsers(body, [&](orvella::JsonView value, const char* parser) {
        const auto b = orvella::lenient::toBool(value);
        // Turns the three outcomes, true, false and no value, into one text, so that an absent
        // value cannot pass for false.
        QVERIFY2((b ? (*b ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("<none>")) == result,
                 parser);
    });
}

void TestJson::lenientMembersFallBack()
{
    namespace lenient = orvella::lenient;
    const Json record = orvella::parseJson(
        R"({"name":null,"price":"12.5","stock":{"qty":3},"tags":"x","list":[1],"on":"1"})");
    // A member that is present but null is treated like a missing one, so the fallbacks apply to
    // both.
    QVERIFY(!lenient::member(record, "name"));
    QVERIFY(!lenient::member(record, "missing"));
    QCOMPARE(lenient::text(record, "name", QStringLiteral("-")), QStringLiteral("-"));
    QCOMPARE(lenient::text(record, "missing"), QString());
    QCOMPARE(lenient::number(record, "price"), 12.5);
    // The number comes from the text "12.5", so optJsonNumber reads numeric texts as well as JSON
    // numbers.
    QCOMPARE(lenient::optJsonNumber(record, "price")->toString(), QStringLiteral("12.5"));
    QVERIFY(lenient::boolean(record, "on"));
    QVERIFY(!lenient::optBool(record, "missing"));
    QVERIFY(lenient::object(record, "stock"));
    // The dereference relies on the check just above, which leaves the test when the object is
    // absent.
    QCOMPARE(lenient::integer(*lenient::object(record, "stock"), "qty"), qint64(3));
    // A nested value of another kind counts as absent.
    QVERIFY(!lenient::object(record, "tags"));
    QVERIFY(!lenient::array(record, "stock"));
    QVERIFY(lenient::array(record, "list"));
    // A record that is not an object reads as empty.
    QCOMPARE(lenient::number(Json::array({1, 2}), "price", 7.0), 7.0);
    QVERIFY(!lenient::optText(Json("text"), "name"));
}

void TestJson::strictReaders_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("result"); // the value read, "<none>", or the error message
    // Builds the full expected message from the key, the wanted kind and the kind found, so the
    // wording stands in one place. The type name in it must match the one that strictReaders
    // passes.
    const auto err = [](const char* key, const char* expected, const char* got) {
        return QStringLiteral("Member \"%1\" of BusinessInfoData: expected %2, got %3")
            .arg(QLatin1String(key), QLatin1String(expected), QLatin1String(got));
    };
    QTest::newRow("integer") << QByteArray(R"({"show_note":1})") << "integer" << "1";
    // The strict reader refuses 1.0 although its value is whole, where lenient::toInteger would
    // give 1.
    QTest::newRow("integer as real fails") << QByteArray(R"({"show_note":1.0})") << "integer"
                                           << err("show_note", "an integer", "a decimal number");
    QTest::newRow("integer as text fails") << QByteArray(R"({"show_note":"1"})") << "integer"
                                           << err("show_note", "an integer", "a text");
    // The kind is right but 2^64 - 1 does not fit the result, so the message adds "within range"
    // and still calls the value found an integer.
    QTest::newRow("integer beyond range fails") << QByteArray(R"({"show_note":18446744073709551615})") << "integer"
                                                << err("show_note", "an integer within range", "an integer");
    // Strict applies to the kind, not to presence: null and a missing member both give no value
    // and throw nothing.
    QTest::newRow("integer null") << QByteArray(R"({"show_note":null})") << "integer" << "<none>";
    QTest::newRow("integer absent") << QByteArray(R"({})") << "integer" << "<none>";
    QTest::newRow("number from integer") << QByteArray(R"({"id":5})") << "number" << "5";
    QTest::newRow("number from real") << QByteArray(R"({"id":5.5})") << "number" << "5.5";
    QTest::newRow("number as text fails") << QByteArray(R"({"id":"5"})") << "number" << err("id", "a number", "a text");
    QTest::newRow("number as boolean fails") << QByteArray(R"({"id":true})") << "number"
                                             << err("id", "a number", "a boolean");
    QTest::newRow("json number keeps kind") << QByteArray(R"({"id":1500.0})") << "jsonNumber" << "1500.0";
    QTest::newRow("text") << QByteArray(R"({"companyName":"Shop"})") << "text" << "Shop";
    QTest::newRow("empty text") << QByteArray(R"({"companyName":""})") << "text" << "";
    QTest::newRow("text as number fails") << QByteArray(R"({"companyName":12})") << "text"
                                          << err("companyName", "a text", "an integer");
    QTest::newRow("text as object fails") << QByteArray(R"({"companyName":{}})") << "text"
                                          << err("companyName", "a text", "an object");
    QTest::newRow("boolean") << QByteArray(R"({"flag":false})") << "boolean" << "false";
    QTest::newRow("boolean as integer fails") << QByteArray(R"({"flag":1})") << "boolean"
                                              << err("flag", "a boolean", "an integer");
    QTest::newRow("object") << QByteArray(R"({"user":{"id":1}})") << "object" << R"({"id":1})";
    // These two row names give the kind asked for first and the kind sent second: here the object
    // reader meets an array.
    QTest::newRow("object as array fails") << QByteArray(R"({"user":[]})") << "object"
                                           << err("user", "an object", "an array");
    QTest::newRow("array as object fails") << QByteArray(R"({"user":{}})") << "array"
                                           << err("user", "an array", "an object");
}

void TestJson::strictReaders()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, reader);
    QFETCH(QString, result);
    namespace strict = orvella::strict;
    throughBothParsers(body, [&](orvella::JsonView record, const char* parser) {
        // The key is taken from the body, so a row needs no column for it. This works because each
        // body has at most one top-level member; with more, the last would win. The initial value
        // serves the empty object, where there is nothing to take.
        std::string key = "show_note";
        record.forEachMember([&key](std::string_view k, orvella::JsonView) { key = std::string(k); });
        const char* const name = "BusinessInfoData";
        QString got;
        try {
            if (reader == QLatin1String("integer")) {
                const auto v = strict::integer(record, key, name);
                got = v ? QString::number(*v) : QStringLiteral("<none>");
            } else if (reader == QLatin1String("number")) {
                const auto v = strict::number(record, key, name);
                // number returns a plain double, which has lost its kind, so 5 would print as 5.0.
                // The pattern removes that ending and leaves 5.5 as it is.
                got = v ? orvella::realQString(*v).remove(QRegularExpression(QStringLiteral("\\.0$")))
                        : QStringLiteral("<none>");
            } else if (reader == QLatin1String("jsonNumber")) {
                const auto v = strict::jsonNumber(record, key, name);
                got = v ? v->toString() : QStringLiteral("<none>");
            } else if (reader == QLatin1String("text")) {
                got = optText(strict::text(record, key, name));
            } else if (reader == QLatin1String("boolean")) {
                const auto v = strict::boolean(record, key, name);
                got = v ? (*v ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("<none>");
            } else if (reader == QLatin1String("object") || reader == QLatin1String("array")) {
                // Objects and arrays come back as views, not optionals, so absence is asked of the
                // view itself.
                const orvella::JsonView v = reader == QLatin1String("object") ? strict::object(record, key, name)
                                                                               : strict::array(record, key, name);
                got = v.isAbsent() ? QStringLiteral("<none>") : QString::fromStdString(v.toText());
            }
        } catch (const JsonError& e) {
            QVERIFY2(e.reason() == JsonError::Reason::WrongKind, parser);
            // The error carries the member's name apart from the message, so a caller need not
            // take it out of the text.
            QVERIFY2(e.member() == key, parser);
            got = e.message();
        }
        QVERIFY2(got == result, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(parser), got)));
    });
}

void TestJson::fastParserAgreesWithTree_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("list answer") << QByteArray(R"({"data":[{"id":1,"name":"Rice","price":"12.50","stock":2.0,)"
                                               R"("batches":[{"qty":1500},{"qty":1500.0}],"vat":null,"on":true}]})");
    QTest::newRow("escapes and non-BMP text") << QByteArray(R"({"n":"a\"b\\c\u00e9\ud83d\ude00","x":[]})");
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"a\":1}");
    // No 64-bit type holds these 24 digits, so this row checks that both parsers settle on the
    // same substitute value.
    QTest::newRow("integer beyond 64 bits") << QByteArray(R"({"big":123456789012345678901234})");
    QTest::newRow("large unsigned") << QByteArray(R"({"u":18446744073709551615})");
    QTest::newRow("a number at the end") << QByteArray("[1,2.5,12345]");
    // The number ends at the last byte of the body with no bracket behind it, so nothing but the
    // end of the body stops the digits.
    QTest::newRow("a bare number") << QByteArray("123456");
}

void TestJson::fastParserAgreesWithTree()
{
    QFETCH(QByteArray, body);
    const orvella::JsonDocument document = orvella::JsonDocument::parse(body);
    const std::string expected = orvella::toJsonText(orvella::parseJson(body));
    // The tree's text is the yardstick, and comparing texts covers key order, escapes and number
    // kinds in one step.
    QCOMPARE(document.root().toText(), expected);
    // Padded, the body is parsed where it lies, with the same values; the memory after its end
    // held other bytes before (a number at the very end must not run into them).
    QByteArray padded = body + QByteArray(100, '7');
    // Truncating shortens the array but leaves most of the sevens in its memory. Were they read,
    // the bare number 123456 would turn into something like 1234567777.
    padded.truncate(body.size());
    orvella::padForJson(padded);
    QCOMPARE(padded, body);
    // This reads beyond size() on purpose: padForJson must leave kJsonPadding zero bytes there,
    // while the comparison above shows that the array's own length and content are unchanged.
    QCOMPARE(QByteArray(padded.constData() + padded.size(), orvella::kJsonPadding), QByteArray(orvella::kJsonPadding, '\0'));
    QCOMPARE(orvella::JsonDocument::parse(padded).root().toText(), expected);
}

void TestJson::fastParserRefusesLikeTree()
{
    // One body for each kind of refusal: empty, HTML and malformed. The tree's error is caught
    // first and stays in scope as the expected result for the fast parser, so callers see the same
    // reason and message from either.
    for (const QByteArray& body : {QByteArray(), QByteArray("<html>502</html>"), QByteArray(R"({"data":[1,2)")}) {
        try {
            orvella::parseJson(body);
            QFAIL("tree parsed");
        } catch (const JsonError& tree) {
            try {
                orvella::JsonDocument::parse(body);
                QFAIL("fast parser parsed");
            } catch (const JsonError& fast) {
                QCOMPARE(fast.reason(), tree.reason());
                QCOMPARE(fast.message(), tree.message());
            }
        }
    }
}

void TestJson::viewReadsMembersAndElements()
{
    throughBothParsers(R"({"data":[{"id":1},{"id":"2"},3],"meta":{"a":1,"b":2}})",
                       [](orvella::JsonView root, const char* parser) {
                           // Given a view, lenient::array returns a view as well, so it can be
                           // measured and walked directly.
                           const orvella::JsonView data = orvella::lenient::array(root, "data");
                           QVERIFY2(data.size() == 3, parser);
                           QStringList ids;
                           data.forEachElement([&ids](orvella::JsonView e) {
                               ids.append(orvella::lenient::text(e, "id", QStringLiteral("-")));
                           });
                           // The ids arrive as the number 1, the text "2" and an element that is
                           // not an object. All three give a text, the last through the fallback,
                           // and none is skipped.
                           QVERIFY2(ids == (QStringList{"1", "2", "-"}), parser);
                           QStringList keys;
                           root["meta"].forEachMember(
                               [&keys](std::string_view k, orvella::JsonView) { keys.append(QString::fromUtf8(k.data(), qsizetype(k.size()))); });
                           QVERIFY2(keys == (QStringList{"a", "b"}), parser);
                           QVERIFY2(root["data"].at(1)["id"].qtext() == QStringLiteral("2"), parser);
                           // Looking up a member of an absent view gives another absent view, so a
                           // path can be followed without a check at each step. The next two lines
                           // extend this to an index past the end and to a name looked up in an
                           // array.
                           QVERIFY2(root["missing"]["deeper"].isAbsent(), parser);
                           QVERIFY2(root["data"].at(7).isAbsent(), parser);
                           QVERIFY2(root["data"]["id"].isAbsent(), parser);
                       });
}

void TestJson::documentsKeepTheirValuesWhileParsersAreReused()
{
    // A document's parser goes to the next document only once the first is gone: views into a
    // live document never see another's values.
    auto first = std::make_unique<orvella::JsonDocument>(orvella::JsonDocument::parse(QByteArray(R"({"name":"first"})")));
    const orvella::JsonDocument second = orvella::JsonDocument::parse(QByteArray(R"({"name":"second","n":[1,2.5]})"));
    QCOMPARE(first->root()["name"].text(), std::string_view("first"));
    // From here the first document's parser is free to be taken over. The third document is parsed
    // after this point, with the second still alive, so a parser handed on too early would show as
    // a wrong name in the second.
    first.reset();
    const orvella::JsonDocument third = orvella::JsonDocument::parse(QByteArray(R"({"name":"third"})"));
    // This text is accepted despite the variable's name: its 30 digits exceed any 64-bit integer,
    // and the value is expected to be a real.
    const orvella::JsonDocument refused = orvella::JsonDocument::parse(QByteArray(R"({"big":123456789012345678901234567890})"));
    QCOMPARE(second.root()["name"].text(), std::string_view("second"));
    QCOMPARE(second.root()["n"].at(1).real(), 2.5);
    QCOMPARE(third.root()["name"].text(), std::string_view("third"));
    QVERIFY(refused.root()["big"].isReal());

    // A big text (a whole product list) has a document of its own; small ones parsed meanwhile
    // leave its values alone.
    QByteArray big = "[";
    constexpr int kItems = 200000;
    // Each item ends with a comma, and the last comma is then overwritten by the closing bracket,
    // so the list is valid without a special case for the final item.
    for (int i = 0; i < kItems; ++i)
        big += "{\"n\":" + QByteArray::number(i) + ",\"s\":\"item " + QByteArray::number(i) + "\"},";
    big.back() = ']';
    // The rest of the test counts on a large text, over 4 MiB or 4194304 bytes. 200000 items give
    // close to 6 million bytes; a lower kItems or shorter items could fall below the mark.
    QVERIFY(big.size() > (4 << 20));
    orvella::padForJson(big);
    const orvella::JsonDocument list = orvella::JsonDocument::parse(big);
    const orvella::JsonDocument after = orvella::JsonDocument::parse(QByteArray(R"({"name":"after"})"));
    QCOMPARE(list.root().size(), std::size_t(kItems));
    // Read only after another document was parsed, so these checks would notice if the small one
    // had taken over the list's memory. The last index, 199999, also shows that the list was read
    // to its end.
    QCOMPARE(list.root().at(kItems - 1)["s"].text(), std::string_view("item 199999"));
    QCOMPARE(list.root().at(12345)["n"].integer(), 12345);
    QCOMPARE(after.root()["name"].text(), std::string_view("after"));
}

void TestJson::strictRejectsNonObjectRecord()
{
    try {
        // Here the record itself has the wrong kind. The message names the type and no member,
        // because the lookup does not get that far.
        orvella::strict::text(Json::array(), "name", "User");
        QFAIL("read a member of an array");
    } catch (const JsonError& e) {
        QCOMPARE(e.message(), QStringLiteral("User: expected an object, got an array"));
    }
    try {
        // No type name is passed, so the message leaves out the "of ..." part.
        orvella::strict::integer(orvella::parseJson(R"({"a":1.0})"), "a");
        QFAIL("read 1.0 as an integer");
    } catch (const JsonError& e) {
        QCOMPARE(e.message(), QStringLiteral("Member \"a\": expected an integer, got a decimal number"));
    }
}

void TestJson::listAnswersLoseOnlyTheElementsThatDoNotParse_data()
{
    QTest::addColumn<QByteArray>("body");
    // One column serves both outcomes: a refused body gives its reason here where an accepted one
    // gives its ids, so a refusal cannot pass for a list or the other way round.
    QTest::addColumn<QString>("kept"); // the ids left, or the refusal's reason
    QTest::addColumn<int>("unparsed");
    QTest::newRow("sound") << QByteArray(R"({"data":[{"id":1},{"id":2}]})") << "1,2" << 0;
    QTest::newRow("lone surrogate") << QByteArray(R"({"message":"ok","data":[{"id":1},{"id":2,"n":"a\ud800b"},{"id":3}]})")
                                    << "1,3" << 1;
    QTest::newRow("low surrogate alone") << QByteArray(R"({"data":[{"id":1,"n":"\udc00"},{"id":2}]})") << "2" << 1;
    QTest::newRow("number beyond a double") << QByteArray(R"({"data":[{"id":1,"p":1e400},{"id":2,"p":-1e999}, {"id":3}]})")
                                            << "3" << 2;
    QTest::newRow("bytes that are not UTF-8") << QByteArray("{\"data\":[{\"id\":1,\"n\":\"\xff\"},{\"id\":2}]}") << "2" << 1;
    QTest::newRow("a bare list") << QByteArray(R"([{"id":1,"p":1e400},{"id":2}])") << "2" << 1;
    // The earlier member has a list of its own and a bracket inside a text. Neither may be
    // mistaken for the start or end of the data list.
    QTest::newRow("list after another member") << QByteArray(R"({"meta":{"a":[1,"]"]},"data":[{"id":1,"p":9e999},{"id":2}]})")
                                               << "2" << 1;
    // Broken outside the elements: refused as a whole, never a shorter list.
    QTest::newRow("cut short") << QByteArray(R"({"data":[{"id":1},{"id":2,"n":"a\ud800"},{"id":3)") << "Malformed" << 0;
    // The unusable element alone would be tolerated, but the missing value after "x" lies outside
    // the list, so the whole body is refused.
    QTest::newRow("broken after the list") << QByteArray(R"({"data":[{"id":1},{"id":2,"p":1e400}],"x":})") << "Malformed"
                                           << 0;
    // The same 1e400 that costs one element inside the list costs the whole answer here, because
    // no element can be dropped to remove it.
    QTest::newRow("broken elsewhere") << QByteArray(R"({"meta":1e400,"data":[{"id":1}]})") << "Malformed" << 0;
    QTest::newRow("an html page") << QByteArray("<html>down</html>") << "HtmlPage" << 0;
}

void TestJson::listAnswersLoseOnlyTheElementsThatDoNotParse()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, kept);
    QFETCH(int, unparsed);
    try {
        const orvella::ListAnswer answer = orvella::parseListAnswer(body);
        orvella::JsonView root = answer.document.root();
        // Accepts both shapes of answer, an object with the list under "data" and a bare list.
        if (root.isObject())
            root = root["data"];
        QStringList ids;
        root.forEachElement([&ids](orvella::JsonView element) {
            // Elements that are not objects are passed over, so the ids come out the same whether
            // a lost element is left out or replaced by some other value.
            if (element.isObject())
                ids << QString::number(element["id"].integer());
        });
        QCOMPARE(ids.join(u','), kept);
        QCOMPARE(answer.unparsed, unparsed);
    } catch (const JsonError& e) {
        const QString reason = e.reason() == JsonError::Reason::Malformed ? QStringLiteral("Malformed")
            : e.reason() == JsonError::Reason::HtmlPage                  ? QStringLiteral("HtmlPage")
                                                                         : QStringLiteral("other");
        // When a list was expected, this comparison fails too, as a reason never equals a row of
        // ids. The unparsed count is not looked at for refused bodies.
        QCOMPARE(reason, kept);
    }
}

void TestJson::writesCompactUtf8InOrder()
{
    Json record = Json::object();
    // The keys are added out of alphabetical order, and 1500 is stored once as an integer and once
    // as a real, so the expected bytes show that both order and kind survive.
    record["zeta"] = 1500;
    record["alpha"] = 1500.0;
    record["name"] = orvella::fromQString(QString::fromUtf8("Dal \xE0\xA6\xA1\xE0\xA6\xBE\xE0\xA6\xB2"));
    record["nothing"] = nullptr;
    record["list"] = Json::array({15.299999999999997, "x"});
    const QByteArray expected = "{\"zeta\":1500,\"alpha\":1500.0,\"name\":\"Dal \xE0\xA6\xA1\xE0\xA6\xBE\xE0\xA6\xB2\","
                                "\"nothing\":null,\"list\":[15.299999999999997,\"x\"]}";
    QCOMPARE(orvella::toJsonBytes(record), expected);
    // Reading the output and writing it again must change nothing, which ties the writer to the
    // parser.
    QCOMPARE(orvella::toJsonBytes(orvella::parseJson(expected)), expected);

    // Broken UTF-8 inside a string does not stop the write.
    const Json broken = std::string("a\xFF"
                                    "b");
    // The stray byte comes out as EF BF BD, the replacement character U+FFFD, and the letters
    // around it are kept. The literals are split before the b because it would otherwise be read
    // as a further digit of the hex escape.
    QCOMPARE(orvella::toJsonBytes(broken), QByteArray("\"a\xEF\xBF\xBD"
                                                      "b\""));
}

void TestJson::qstringBridges()
{
    const QString text = QString::fromUtf8("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 / \xE0\xA4\xA8\xE0\xA4\xAE");
    QCOMPARE(orvella::toQString(orvella::fromQString(text)), text);
    // Goes through the form of parseJson that takes a QString. The text can be pasted between the
    // quotes as it is, because it holds no quote, backslash or control character that JSON would
    // need escaped.
    QCOMPARE(orvella::parseJson(QStringLiteral("[\"%1\"]").arg(text))[0].get<std::string>(), orvella::fromQString(text));
}

// Provides main with a QCoreApplication, so the tests run without a display. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestJson)
#include "test_json.moc"
