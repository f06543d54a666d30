/*
 * Runs one delete request and reports its course through the feedback object. An answer whose
 * status counts as deleted ends inside the try with a success message. A refused status and an
 * exception both leave their text in failure and meet at the common end, which clears the busy
 * sign and shows the error.
 */
#include "cash_bank/logic/reported_delete.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/write_report.h"
#include "core/net/custom_http_client.h"
#include "core/net/http_client.h"

namespace orvella::cash_bank {

QCoro::Task<bool> runReportedDelete(std::shared_ptr<crud::WriteFeedback> feedback, state::ProviderContainer& container,
    QString url, QString right, DeleteReport report, std::function<void()> readAgain)
{
    feedback->showBusy(QStringLiteral("Deleting..."));
    QString failure;
    try {
        ClientSession& session = crud::requireClientSession(container);
        HttpClient http;
        CustomHttpClient client(http, session);
        WriteOptions options;
        options.permission = std::move(right);
        auto sent = client.deleteRequest(url, std::move(options));
        const HttpResponse response = co_await sent;
        if (report.deletedStatuses.contains(response.statusCode)) {
            // Deleted whatever the body holds (a 204 has none).
            std::optional<QString> message;
            if (report.messageFromAnswer) {
                // The record is already gone here, so a body that cannot be parsed, such as the
                // empty one of a 204, must not turn the result into a failure; deletedText is
                // shown instead.
                try {
                    message = crud::answerMessage(parseJson(response.bodyBytes));
                } catch (const std::exception&) {
                }
            }
            feedback->dismissBusy();
            if (readAgain)
                readAgain();
            feedback->showSnackBar(message.value_or(report.deletedText), crud::WriteFeedback::Tone::Success);
            co_return true;
        }
        // If this body does not parse, the exception goes to the catch below and the text starts
        // with errorPrefix instead of "Deletion failed: ".
        const Json answer = parseJson(response.bodyBytes);
        failure = QStringLiteral("Deletion failed: ")
            + crud::answerMessage(answer).value_or(QStringLiteral("Unknown error"));
    } catch (const std::exception& error) {
        failure = report.errorPrefix + crud::errorText(error);
    }
    feedback->dismissBusy();
    feedback->showSnackBar(failure, crud::WriteFeedback::Tone::Error);
    co_return false;
}

} // namespace orvella::cash_bank
