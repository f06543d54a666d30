#pragma once

#include <QObject>

namespace orvella {

// Whether the application is in the foreground (resumed) or not (paused).
class AppLifecycle : public QObject
{
    Q_OBJECT
public:
    enum class State { Resumed, Paused };
    Q_ENUM(State)
    using QObject::QObject;
    virtual State state() const = 0;
Q_SIGNALS:
    void stateChanged(orvella::AppLifecycle::State state);
};

} // namespace orvella
