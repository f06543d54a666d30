#pragma once

#include <QString>

#include <memory>

class QTranslator;

namespace orvella::l10n {

// The translation of Qt's own control texts (dialog buttons and the like) for the language of the
// screens, from the qtbase catalogues that Qt installs. A language that Qt does not translate keeps
// the controls in English.
class QtTranslations final {
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Installs the translation of `languageCode` in place of the previous one; false, with Qt's
    // texts in English, when Qt ships none for it.
    bool use(const QString& languageCode);
    QString language() const { return m_language; }

private:
    std::unique_ptr<QTranslator> m_translator;
    QString m_language;
};

} // namespace orvella::l10n
