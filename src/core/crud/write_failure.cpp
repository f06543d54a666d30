/*
 * Ends a write that went wrong: the busy overlay is dismissed first, then the text goes to the
 * page or to a snack bar.
 */
#include "core/crud/write_failure.h"

#include "core/crud/write_feedback.h"

namespace orvella::crud {

void showWriteError(WriteFeedback& feedback, const QString& text)
{
    feedback.dismissBusy();
    feedback.showSnackBar(text, WriteFeedback::Tone::Error);
}

void showUnconfirmedWrite(WriteFeedback& feedback, const QString& text)
{
    feedback.dismissBusy();
    if (!feedback.showUnconfirmed(text))
        feedback.showSnackBar(text, WriteFeedback::Tone::Error);
}

} // namespace orvella::crud
