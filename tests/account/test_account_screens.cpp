#include <QTest>
class TestAccountScreens final : public QObject { Q_OBJECT };
QTEST_MAIN(TestAccountScreens)
#include "test_account_screens.moc"
