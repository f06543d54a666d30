#pragma once

#include <QObject>

// For measuring start-up: when ORVELLA_STARTUP_PROBE is set, the program quits as soon as the
// library's first screen has been painted, printing how long that took.
class StartupProbe final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StartupProbe)
public:
    explicit StartupProbe(QObject* parent = nullptr);
    static bool requested();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_done = false;
};
