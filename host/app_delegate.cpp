/*
 * Hands the delegate's answer about the last window to Qt.
 */
#include "app_delegate.h"

#include <QGuiApplication>

AppDelegate::AppDelegate(QGuiApplication& app)
    : QObject(&app)
{
    app.setQuitOnLastWindowClosed(applicationShouldTerminateAfterLastWindowClosed());
}
