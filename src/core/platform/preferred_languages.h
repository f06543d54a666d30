#pragma once

#include <QObject>
#include <QStringList>

namespace orvella {

// The system's preferred languages, most preferred first ("de-CH", "en-US"), and a signal
// when they change while the program runs.
class PreferredLanguages : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QStringList languages() const = 0;
Q_SIGNALS:
    void changed();
};

} // namespace orvella
