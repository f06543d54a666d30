#pragma once

#include "core/platform/preferred_languages.h"

namespace orvella::fakes {

// Preferred languages that a test sets; setLanguages emits changed when the list differs.
class FakePreferredLanguages final : public PreferredLanguages
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FakePreferredLanguages)
public:
    using PreferredLanguages::PreferredLanguages;
    QStringList languages() const override { return m_languages; }
    void setLanguages(const QStringList& languages);

private:
    QStringList m_languages{QStringLiteral("en-US")};
};

} // namespace orvella::fakes
