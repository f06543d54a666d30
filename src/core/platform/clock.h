#pragma once

#include <QDateTime>
#include <QObject>

namespace orvella {

class Clock : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QDateTime now() const = 0;
    qint64 msSinceEpoch() const { return now().toMSecsSinceEpoch(); }
};

} // namespace orvella
