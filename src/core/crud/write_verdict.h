#pragma once

#include "core/crud/sent_write.h"
#include "core/crud/write_failure.h"
#include "core/crud/write_report.h"
#include "core/crud/write_status.h"

#include <QString>

#include <optional>

namespace orvella::crud {

// Judges a sent write by its answer's status first, and tells a failure. No answer: told as
// showUnanswered does, with unconfirmed; it ends as the send's failure. A status that is not a
// success of kind: refusal(response) in the error bar; it ends as Refused. None for a success,
// which the caller finishes (nothing is shown for it here).
template <typename Refusal>
std::optional<WriteStatus> writeFailure(WriteFeedback& feedback, const SentWrite& sent, WriteKind kind,
    const QString& unconfirmed, Refusal refusal)
{
    if (!sent.response) {
        showUnanswered(feedback, sent, unconfirmed);
        return sent.failure;
    }
    if (!isWriteSuccess(kind, sent.response->statusCode)) {
        showWriteError(feedback, refusal(*sent.response));
        return WriteStatus::Refused;
    }
    return std::nullopt;
}

} // namespace orvella::crud
