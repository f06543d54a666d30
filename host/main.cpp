/*
 * Sets up the application, its optional probes and the main window, then runs the event loop.
 */
#include <QApplication>

#include "app_delegate.h"
#include "main_window.h"
#include "memory_probe.h"
#include "startup_probe.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvella"));
    QApplication::setOrganizationName(QStringLiteral("Orvella"));
    AppDelegate delegate(app);
    // Its constructor starts the clock, so the time spent building QApplication is not counted.
    StartupProbe probe;
    if (StartupProbe::requested())
        app.installEventFilter(&probe);
    if (MemoryProbe::requested())
        MemoryProbe::prepare();
    MainWindow window;
    window.show();
    MemoryProbe memoryProbe(window);
    if (MemoryProbe::requested())
        memoryProbe.start();
    return QApplication::exec();
}
