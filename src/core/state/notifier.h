#pragma once

#include <QObject>

namespace orvella::state {

// A change notifier: a long-lived object (a cart, a printer connection) whose watchers are told
// through changed() whenever it calls notifyListeners().
class Notifier : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Notifier)

public:
    explicit Notifier(QObject* parent = nullptr);
    ~Notifier() override;

signals:
    void changed();

protected:
    void notifyListeners();
};

} // namespace orvella::state
