#include <QApplication>

#include "app_delegate.h"
#include "main_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvella"));
    QApplication::setOrganizationName(QStringLiteral("Orvella"));
    AppDelegate delegate(app);
    MainWindow window;
    window.show();
    return QApplication::exec();
}
