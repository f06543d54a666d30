#pragma once

#include <QMainWindow>

class AppViewController;

// The main window. Its title, size and position come from the window resource.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)
public:
    explicit MainWindow(QWidget* parent = nullptr);

    AppViewController* viewController() const { return m_viewController; }

    // The frame of the window on a screen whose free area is available: the resource's frame
    // where it fits; else its size cut to the free area, centred there.
    static QRect fitToScreen(const QRect& resourceFrame, const QRect& available);

private:
    void loadResource();
    void awakeFromNib();

    AppViewController* m_viewController = nullptr;
};
