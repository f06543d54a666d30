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

private:
    void loadResource();
    void awakeFromNib();

    AppViewController* m_viewController = nullptr;
};
