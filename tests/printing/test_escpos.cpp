#include <QtTest>
class TestEscPos final : public QObject { Q_OBJECT };
QTEST_MAIN(TestEscPos)
#include "test_escpos.moc"
