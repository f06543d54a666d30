#include <QTest>

class TestHomeScreens final : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestHomeScreens)
#include "test_home_screens.moc"
