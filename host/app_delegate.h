#pragma once

#include <QObject>

class QGuiApplication;

// The application delegate: answers the application object's two questions.
class AppDelegate final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppDelegate)
public:
    explicit AppDelegate(QGuiApplication& app);

    // Closing the main window ends the process.
    static bool applicationShouldTerminateAfterLastWindowClosed() { return true; }
    static bool applicationSupportsSecureRestorableState() { return true; }
};
