/*
 * Stores the new list before emitting changed, so a handler already reads the new languages.
 */
#include "core/platform/fakes/fake_preferred_languages.h"

namespace orvella::fakes {

void FakePreferredLanguages::setLanguages(const QStringList& languages)
{
    if (languages == m_languages)
        return;
    m_languages = languages;
    Q_EMIT changed();
}

} // namespace orvella::fakes
