#pragma once

#include <QObject>

namespace orvella {

// Tells screens that the language of the texts has changed, so that they set their texts again:
//   connect(&S::changes(), &LocaleChangeNotifier::changed, this, &MyScreen::retranslate);
class LocaleChangeNotifier final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LocaleChangeNotifier)
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

} // namespace orvella
