/*
 * Measures the time from the probe's construction to the first paint inside the library's root
 * view, prints it and quits. It has to be installed on the application object to see the events of
 * all widgets, and it lets each event through.
 */
#include "startup_probe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
QElapsedTimer& sinceStart()
{
    static QElapsedTimer timer;
    return timer;
}
} // namespace

StartupProbe::StartupProbe(QObject* parent)
    : QObject(parent)
{
    sinceStart().start();
}

bool StartupProbe::requested()
{
    return qEnvironmentVariableIsSet("ORVELLA_STARTUP_PROBE");
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event)
{
    if (m_done || event->type() != QEvent::Paint)
        return false;
    // The first paint of anything inside the library's root view.
    for (auto* w = qobject_cast<QWidget*>(watched); w; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String("VarnosetApp")) {
            m_done = true;
            // A filter runs before the widget handles the event, so the clock is read in a later
            // turn, once this paint has been handled.
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                std::printf("first-frame-ms %lld\n", static_cast<long long>(sinceStart().elapsed()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
            break;
        }
    }
    return false;
}
