/*
 * Checks for a session, lets the page ask about an earlier unconfirmed write, then hands out the
 * session to send with.
 */
#include "core/crud/write_start.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/write_failure.h"

#include <exception>

namespace orvella::crud {

QCoro::Task<WriteStart> startWrite(std::shared_ptr<WriteFeedback> feedback,
    state::ProviderContainer& container, QString errorPrefix, QString resendQuestion)
{
    WriteStart start;
    try {
        // The result is dropped: this check spares a signed-out user the resend question.
        requireClientSession(container);
    } catch (const std::exception& error) {
        showWriteError(*feedback, errorPrefix + errorText(error));
        co_return start;
    }
    auto beginning = feedback->beginWrite(std::move(resendQuestion));
    if (!co_await beginning) {
        feedback->dismissBusy();
        start.declined = true;
        co_return start;
    }
    // The session is taken after the question: the user may have signed out while it was open.
    try {
        start.session = &requireClientSession(container);
    } catch (const std::exception& error) {
        // The start returned then has a null session with declined false, which tells this case
        // from a "no".
        showWriteError(*feedback, errorPrefix + errorText(error));
    }
    co_return start;
}

} // namespace orvella::crud
