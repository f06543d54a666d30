/*
 * Builds the window in two steps: title and geometry come from an embedded JSON resource, then the
 * view controller becomes the central widget and receives the plug-ins. Each missing value has its
 * own default, so an unreadable resource still asks for 1440 by 900 at (80, 60). The frame is then
 * fitted to the free area of a screen.
 */
#include "main_window.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>

#include "app_view_controller.h"
#include "generated_plugin_registrant.h"

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    loadResource();
    awakeFromNib();
}

void MainWindow::loadResource()
{
    QFile file(QStringLiteral(":/host/main_window.json"));
    QJsonObject res;
    if (file.open(QIODevice::ReadOnly))
        res = QJsonDocument::fromJson(file.readAll()).object();
    setWindowTitle(res.value(QStringLiteral("title")).toString(QStringLiteral("Orvella")));
    QSize minimum(res.value(QStringLiteral("minimumWidth")).toInt(800),
                  res.value(QStringLiteral("minimumHeight")).toInt(600));
    QRect frame(res.value(QStringLiteral("x")).toInt(80), res.value(QStringLiteral("y")).toInt(60),
                res.value(QStringLiteral("width")).toInt(1440), res.value(QStringLiteral("height")).toInt(900));
    // The frame's top-left corner picks the screen; when it lies on none, the primary screen
    // serves.
    QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        frame = fitToScreen(frame, available);
        // A small screen also lowers the least size, so that the window can still fit.
        minimum = minimum.boundedTo(available.size());
    }
    setMinimumSize(minimum);
    setGeometry(frame);
}

QRect MainWindow::fitToScreen(const QRect& resourceFrame, const QRect& available)
{
    if (available.isEmpty() || available.contains(resourceFrame))
        return resourceFrame;
    // With 1280 by 700 free, a frame of 1440 by 900 shrinks to 1280 by 700; one of 1000 by 600
    // that lies partly outside keeps its size and is only centred.
    QRect frame(QPoint(), resourceFrame.size().boundedTo(available.size()));
    frame.moveCenter(available.center());
    return frame;
}

void MainWindow::awakeFromNib()
{
    // The view controller starts the library; the window keeps the frame of its resource.
    m_viewController = new AppViewController(this);
    const QRect frame = geometry();
    setCentralWidget(m_viewController);
    setGeometry(frame);
    // Must come before the event loop turns, because the view controller's queued start() then
    // runs the library.
    RegisterGeneratedPlugins(*m_viewController);
}
