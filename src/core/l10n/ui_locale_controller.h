#pragma once

#include "core/l10n/qt_translations.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace orvella {

class PreferredLanguages;

// Keeps the language of the screens on the system's preferred languages: resolves them against
// the supported locales when created and again whenever they change, loads the catalogue with
// S::load (S::changes() then tells the screens) and switches Qt's own control texts with it.
class UiLocaleController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UiLocaleController)
public:
    explicit UiLocaleController(PreferredLanguages& languages, QObject* parent = nullptr);

    // The supported code in force ("de", "en").
    QString locale() const { return m_locale; }

Q_SIGNALS:
    void localeChanged(const QString& code);

private:
    void resolveAndLoad();

    QPointer<PreferredLanguages> m_languages;
    QString m_locale;
    l10n::QtTranslations m_qtTranslations;
};

} // namespace orvella
