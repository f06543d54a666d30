/*
 * Routes a write's failure by its status: Unconfirmed joins the failure's text with the caller's
 * sentence, any other shows the failure's text alone.
 */
#include "core/crud/sent_write.h"

#include "core/crud/write_failure.h"
#include "core/net/http_client.h"

namespace orvella::crud {

void showUnanswered(WriteFeedback& feedback, const SentWrite& sent, const QString& unconfirmed)
{
    if (sent.failure == WriteStatus::Unconfirmed)
        showUnconfirmedWrite(feedback, HttpClient::unconfirmedWriteText(sent.failureText, unconfirmed));
    else
        showWriteError(feedback, sent.failureText);
}

} // namespace orvella::crud
