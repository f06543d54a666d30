#pragma once

#include "core/crud/write_status.h"
#include "core/net/api_error.h"
#include "core/net/http_response.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <optional>

namespace orvella::crud {

class WriteFeedback;

// The answer of one write, or how it ended and the failure's text when none came.
// Unconfirmed: the request went out and nothing came back, so the server may have recorded it.
struct SentWrite {
    std::optional<HttpResponse> response;
    WriteStatus failure = WriteStatus::Failed;
    QString failureText;
};

// Sends a write once: send() starts the request, text(error) words a failure. A failure
// without a status (the request went out, no answer came) is Unconfirmed; any other is Failed.
template <typename Send, typename Text> QCoro::Task<SentWrite> sendOnce(Send send, Text text)
{
    SentWrite out;
    try {
        auto sending = send();
        out.response = co_await sending;
    } catch (const ApiError& error) {
        out.failure = error.status() == 0 ? WriteStatus::Unconfirmed : WriteStatus::Failed;
        out.failureText = text(error);
    } catch (const std::exception& error) {
        out.failureText = text(error);
    }
    co_return out;
}

// Tells a write that got no answer: one that may have been recorded keeps its sentence (the
// failure's text and unconfirmed, in the words of the write) on the page until the user acts;
// any other shows in the error bar.
void showUnanswered(WriteFeedback& feedback, const SentWrite& sent, const QString& unconfirmed);

} // namespace orvella::crud
