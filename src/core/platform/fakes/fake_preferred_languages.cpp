#include "core/platform/fakes/fake_preferred_languages.h"

namespace orvella::fakes {

FakePreferredLanguages::FakePreferredLanguages(QObject* parent)
    : PreferredLanguages(parent)
{
}

void FakePreferredLanguages::setLanguages(const QStringList& languages)
{
    if (languages == m_languages)
        return;
    m_languages = languages;
    Q_EMIT changed();
}

} // namespace orvella::fakes
