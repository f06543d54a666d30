#pragma once

#include "core/l10n/s.h"

#include <QString>

namespace orvella::purchases {

// A message of the current language, or its English text before a catalogue is loaded.
inline QString message(QString (S::*getter)() const, const char* english)
{
    const S* s = S::maybeCurrent();
    return s ? (s->*getter)() : QString::fromUtf8(english);
}

} // namespace orvella::purchases
