#pragma once

#include <QObject>
#include <QString>

namespace orvella {

// Notifies its listeners (the Print buttons of some invoice screens) that the document language
// was set. It keeps nothing and changes no locale.
class LanguageChangeProvider final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LanguageChangeProvider)
public:
    using QObject::QObject;

    void changeLocale(const QString& languageCode);

Q_SIGNALS:
    void changed();
};

} // namespace orvella
