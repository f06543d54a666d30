#pragma once

#include "core/l10n/s.h"

#include <QString>

namespace orvella::widget_texts {

// A message of the current locale, or its English text when no catalogue is loaded yet.
inline QString message(QString (S::*getter)() const, const char* english)
{
    const S* s = S::maybeCurrent();
    return s ? (s->*getter)() : QString::fromUtf8(english);
}

} // namespace orvella::widget_texts
