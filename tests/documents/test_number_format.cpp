/*
 * Checks how numbers and amounts are turned into text, along with the label lookup for party types
 * and the font size for printers. Most tests are driven by tables: a slot ending in _data fills
 * the rows, and Qt Test runs its namesake once a row. The formatting calls depend on their
 * arguments alone, apart from formatPointNumber() without a locale, which reads the message
 * locale, a setting shared by the whole process.
 */
#include "core/documents/format/number_format.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace orvella;

class TestNumberFormat final : public QObject
{
    Q_OBJECT

private slots:
    void pointNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("expected");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("whole real") << 12.0 << false << "12";
        QTest::newRow("five") << 5.0 << false << "5";
        QTest::newRow("negative whole") << -3.0 << false << "-3";
        // Negative zero compares equal to zero, yet printing it can give "-0", so its sign must be
        // dropped. The values that are not finite below also come out as a plain "0".
        QTest::newRow("negative zero") << -0.0 << false << "0";
        QTest::newRow("NaN") << nan << false << "0";
        QTest::newRow("infinity") << inf << false << "0";
        QTest::newRow("minus infinity") << -inf << true << "0";
        // Without grouping a value with a fraction gets exactly two decimals, while a whole value
        // gets none: 12.5 gives "12.50", 12.0 gives "12".
        QTest::newRow("half") << 12.5 << false << "12.50";
        QTest::newRow("pi") << 3.14159 << false << "3.14";
        // 0.125 has an exact binary form, so this is a true tie and goes away from zero. 2.005 is
        // stored slightly below its decimal form, so it rounds down to "2.00".
        QTest::newRow("exact tie away from zero") << 0.125 << false << "0.13";
        QTest::newRow("negative exact tie") << -0.125 << false << "-0.13";
        QTest::newRow("stored below the tie") << 2.005 << false << "2.00";
        QTest::newRow("1.005 stored below") << 1.005 << false << "1.00";
        // The choice of decimals is made on the value before rounding: 9.999 is not whole, so it
        // keeps its two places as "10.00".
        QTest::newRow("carry into whole") << 9.999 << false << "10.00";
        QTest::newRow("tiny negative loses its sign") << -0.001 << false << "0.00";
        QTest::newRow("large whole has no exponent") << 1e20 << false << "100000000000000000000";
        QTest::newRow("no grouping without comma") << 1234.5 << false << "1234.50";
        QTest::newRow("grouped, trailing zero dropped") << 1234.5 << true << "1,234.5";
        QTest::newRow("grouped whole") << 1234567.0 << true << "1,234,567";
        QTest::newRow("grouped two decimals") << 1234.56 << true << "1,234.56";
        QTest::newRow("grouped negative") << -98765.4 << true << "-98,765.4";
        QTest::newRow("grouped small") << 0.5 << true << "0.5";
    }
    void pointNumber()
    {
        QFETCH(double, value);
        QFETCH(bool, comma);
        QFETCH(QString, expected);
        QCOMPARE(formatPointNumber(value, comma, QLocale(QLocale::English, QLocale::UnitedStates)), expected);
    }

    void pointNumberFollowsTheMessageLocale()
    {
        // Kept so that the last line can put it back, or the tests that follow would format by a
        // locale set here. The first comparison needs this initial locale to group by commas.
        const QLocale before = messageLocale();
        QCOMPARE(formatPointNumber(1234.5, true), QStringLiteral("1,234.5"));
        setMessageLocale(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(formatPointNumber(1234.5, true), QStringLiteral("1.234,5"));
        QCOMPARE(formatPointNumber(1234.5, false), QStringLiteral("1234.50"));
        setMessageLocale(QLocale(QLocale::Bengali, QLocale::Bangladesh));
        const QString bengali = formatPointNumber(1234.5, true);
        const QLocale bn(QLocale::Bengali, QLocale::Bangladesh);
        // 1234.5 has no zero in it, so it is the Bengali digit for 1 that matches here.
        QVERIFY2(bengali.contains(bn.zeroDigit()) || bengali.contains(bn.toString(1)), qPrintable(bengali));
        QVERIFY(!bengali.contains(QLatin1Char('1')));
        setMessageLocale(QLocale::c());
        QCOMPARE(formatPointNumber(1234.5, true), QStringLiteral("1234.50")); // no conventions: unformatted
        setMessageLocale(before);
    }

    void compactNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1500") << 1500.0 << "1.5K";
        QTest::newRow("1000") << 1000.0 << "1K";
        // 999999 is below a million, so it is divided by a thousand. The 999.999 then rounds to
        // 1000 and keeps its K.
        QTest::newRow("unit chosen before rounding") << 999999.0 << "1000K";
        QTest::newRow("one million") << 1000000.0 << "1M";
        QTest::newRow("2.34M") << 2340000.0 << "2.34M";
        QTest::newRow("billions") << 1234567890.0 << "1.23B";
        QTest::newRow("below a thousand rounds up") << 999.999 << "1000";
        QTest::newRow("12.50") << 12.5 << "12.5";
        QTest::newRow("12.00") << 12.0 << "12";
        QTest::newRow("zero") << 0.0 << "0";
        // The units start at positive limits, so a negative amount stays below them all and is
        // written in full.
        QTest::newRow("negative takes no unit") << -5000.0 << "-5000";
        QTest::newRow("negative 1500") << -1500.0 << "-1500";
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "0";
    }
    void compactNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(formatNumber(value), expected);
    }

    void amountText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "1500" << "1.5K";
        QTest::newRow("blanks") << "  2340000 " << "2.34M";
        // The text must parse as a plain number once its outer blanks are gone. A group separator
        // makes that fail, and failure reads as zero.
        QTest::newRow("grouped is no number") << "1,500" << "0";
        QTest::newRow("letters") << "abc" << "0";
        QTest::newRow("empty") << "" << "0";
        QTest::newRow("decimal") << "12.50" << "12.5";
    }
    void amountText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(formatAmount(text), expected);
    }

    void partyTypeAndPrinterFont()
    {
        const PartyTypeLabels labels { "Customer", "Supplier", "Dealer", "Wholesaler" };
        QCOMPARE(getPartyTypeLabel(labels, "customer"), QStringLiteral("Customer"));
        QCOMPARE(getPartyTypeLabel(labels, "supplier"), QStringLiteral("Supplier"));
        QCOMPARE(getPartyTypeLabel(labels, "dealer"), QStringLiteral("Dealer"));
        QCOMPARE(getPartyTypeLabel(labels, "wholesaler"), QStringLiteral("Wholesaler"));
        // Keys match by exact case, and an unknown key gives an empty string rather than an error.
        QCOMPARE(getPartyTypeLabel(labels, "Customer"), QString());
        QCOMPARE(getPartyTypeLabel(labels, "SUPPLIER"), QString());
        QCOMPARE(fontSizeForPrinter(QStringLiteral("3_inch_80mm")), 16.0);
        QCOMPARE(fontSizeForPrinter(QStringLiteral("2_inch_58mm")), 17.0);
        // With no printer set the size is that of the 58 mm one.
        QCOMPARE(fontSizeForPrinter(std::nullopt), 17.0);
    }
};

QTEST_APPLESS_MAIN(TestNumberFormat)
#include "test_number_format.moc"
