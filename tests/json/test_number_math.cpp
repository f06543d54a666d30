/*
 * Checks the arithmetic and ordering of JsonNumber, where an integer and a real stay distinct
 * kinds even when their values are equal. The arithmetic cases go from text through
 * JsonNumber::parse, an operator and toString, so the expected text shows both the value and the
 * kind. The comparison cases build their numbers with num instead.
 */
#include "core/json/number_math.h"

#include <QtTest>

#include <limits>

using namespace orvella;

class TestNumberMath final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kindsFollowTheOperands_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("result");
        QTest::newRow("int + int") << "100"
                                   << "+"
                                   << "20"
                                   << "120";
        QTest::newRow("int + real") << "100"
                                    << "+"
                                    << "0.0"
                                    << "100.0";
        QTest::newRow("int - int") << "5"
                                   << "-"
                                   << "7"
                                   << "-2";
        QTest::newRow("int * int") << "90"
                                   << "*"
                                   << "2"
                                   << "180";
        // One real operand is enough to make the result real: 1.5 * 2 is exactly 3, yet it prints
        // as "3.0".
        QTest::newRow("real * int") << "1.5"
                                    << "*"
                                    << "2"
                                    << "3.0";
        QTest::newRow("division is real") << "100"
                                          << "/"
                                          << "4"
                                          << "25.0";
        QTest::newRow("binary value kept") << "0.1"
                                           << "+"
                                           << "0.2"
                                           << "0.30000000000000004";
        // The left operand is the largest signed 64-bit integer. The sum, 2^63, no longer fits, so
        // it is carried as a double and printed with its shortest digits padded by zeros.
        QTest::newRow("overflow becomes real") << "9223372036854775807"
                                               << "+"
                                               << "1"
                                               << "9223372036854776000.0";
    }
    void kindsFollowTheOperands()
    {
        QFETCH(QString, a);
        QFETCH(QString, op);
        QFETCH(QString, b);
        // The dereference needs a successful parse, so each operand in the table must be a valid
        // number.
        const JsonNumber x = *JsonNumber::parse(a);
        const JsonNumber y = *JsonNumber::parse(b);
        const JsonNumber r = op == u"+" ? x + y : op == u"-" ? x - y : op == u"*" ? x * y : x / y;
        QTEST(r.toString(), "result");
    }

    void comparesByValue()
    {
        QVERIFY(num(100) < num(100.5));
        // Neither is less than the other, though == also tells them apart, so <= cannot be built
        // from < and ==.
        QVERIFY(!(num(100) < num(100.0)) && !(num(100.0) < num(100)));
        QVERIFY(num(100) <= num(100.0));
        QVERIFY(!(num(100) == num(100.0))); // equality still tells the kinds apart
        QCOMPARE(minOf(num(100), num(100.0)).toString(), QStringLiteral("100")); // the first when equal
        QCOMPARE(minOf(num(150), num(100.0)).toString(), QStringLiteral("100.0"));
        QVERIFY(!isFinite(num(std::numeric_limits<double>::quiet_NaN())));
        QVERIFY(isFinite(num(7)));
        QCOMPARE((-num(2.5)).toString(), QStringLiteral("-2.5"));
    }
};

QTEST_GUILESS_MAIN(TestNumberMath)
#include "test_number_math.moc"
