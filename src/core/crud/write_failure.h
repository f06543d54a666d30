#pragma once

#include <QString>

namespace orvella::crud {

class WriteFeedback;

// A write that failed: the loading overlay goes and the red snack bar says text.
void showWriteError(WriteFeedback& feedback, const QString& text);

// A write that got no answer and may have been recorded: the loading overlay goes and the page
// keeps text until the user acts on it; without a page to keep it, the red snack bar says it.
void showUnconfirmedWrite(WriteFeedback& feedback, const QString& text);

} // namespace orvella::crud
