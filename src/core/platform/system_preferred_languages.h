#pragma once

#include "core/platform/preferred_languages.h"

namespace orvella {

// QLocale's user-interface languages, read again whenever the application hears of a locale
// change; changed() is emitted only when the list differs.
class SystemPreferredLanguages final : public PreferredLanguages
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SystemPreferredLanguages)
public:
    explicit SystemPreferredLanguages(QObject* parent = nullptr);
    QStringList languages() const override { return m_languages; }

    // Reads the list again (a locale change does this by itself).
    void reload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_languages;
};

} // namespace orvella
