/*
 * Runs a write from the resend question to the final notice. runReportedWrite drives the steps;
 * judgeWrite and judgeFailure turn an answer or an exception into a WriteReport without showing
 * anything, and report() then picks where its text appears. An exception thrown while judging an
 * answer takes the same path as one thrown by the request. The overlay is closed before any
 * outcome is shown.
 */
#include "core/crud/write_report.h"

#include "core/crud/error_text.h"
#include "core/net/api_error.h"
#include "core/net/http_client.h"

namespace orvella::crud {

namespace {

constexpr char kPermissionDenied[] = "Permission denied";

// The order of the tests matters. A permission refusal is shown even when silentFailure is set. An
// unconfirmed write that the page cannot keep falls through to the failure branches, where
// silentFailure and failuresInOverlay apply to it.
void report(WriteFeedback& feedback, const WriteTexts& texts, const WriteReport& outcome)
{
    if (outcome.refused) {
        feedback.showSnackBar(outcome.text, WriteFeedback::Tone::Error);
        return;
    }
    if (outcome.unconfirmed && feedback.showUnconfirmed(outcome.text))
        return;
    if (outcome.success) {
        if (!texts.silentSuccess)
            feedback.showSnackBar(outcome.text, WriteFeedback::Tone::Success);
        return;
    }
    if (texts.silentFailure)
        return;
    if (texts.failuresInOverlay)
        feedback.showOverlayNotice(false, outcome.text);
    else
        feedback.showSnackBar(outcome.text, WriteFeedback::Tone::Error);
}

// The text under key of an object answer; none when it is absent or of another kind.
std::optional<QString> answerText(const Json& body, const char* key)
{
    if (body.is_object()) {
        const auto it = body.find(key);
        if (it != body.end() && it->is_string())
            return toQString(it->get_ref<const std::string&>());
    }
    return std::nullopt;
}

} // namespace

QString resendQuestion(const WriteTexts& texts)
{
    // A question given by the caller wins over the one for the kind.
    if (texts.resendQuestion)
        return *texts.resendQuestion;
    switch (texts.kind) {
    case WriteKind::Create:
        return QStringLiteral("This record may already be saved. Check the list, or send it again?");
    case WriteKind::Update:
        return QStringLiteral("These changes may already be saved. Check the list, or send them again?");
    case WriteKind::Delete:
        break;
    }
    return {};
}

bool isWriteSuccess(WriteKind kind, int status)
{
    // For example, 201 is a success for a create but a failure for an update, and 204 is a failure
    // for all three kinds.
    if (kind == WriteKind::Create)
        return status == 200 || status == 201;
    return status == 200;
}

std::optional<QString> answerMessage(const Json& body)
{
    return answerText(body, "message");
}

std::optional<QString> answerError(const Json& body)
{
    return answerText(body, "error");
}

bool isPermissionRefusal(int status, const Json& body)
{
    // An absent "error" is an empty optional, which compares unequal to the text, so a bare 403 is
    // not taken for this refusal.
    return status == 403 && answerError(body) == QString::fromLatin1(kPermissionDenied);
}

bool isPermissionRefusal(const std::exception_ptr& error)
{
    return errorText(error).contains(QLatin1String(kPermissionDenied));
}

WriteReport judgeWrite(const WriteTexts& texts, const HttpResponse& response)
{
    // The status decides first: a success status means the server wrote, whatever its body
    // holds (empty, an HTML page, text that is not JSON); reporting it as a failure would
    // invite the user to send the write again and make a duplicate.
    WriteReport outcome;
    // Asked before the body is parsed, so the callback can word an answer that is not JSON. When
    // it gives no text, the common handling below goes on.
    if (!isWriteSuccess(texts.kind, response.statusCode) && texts.failureFromAnswer) {
        if (auto text = texts.failureFromAnswer(response)) {
            outcome.text = std::move(*text);
            return outcome;
        }
    }
    Json body;
    if (isWriteSuccess(texts.kind, response.statusCode)) {
        try {
            body = parseJson(response.bodyBytes);
        } catch (const std::exception&) {
            // A null body has no message, so the success text of the caller is used.
            body = Json();
        }
    } else {
        // Left unguarded on purpose of the contract: a parse error leaves this function, and
        // runReportedWrite has it judged as an exception, with errorPrefix in place of
        // failurePrefix.
        body = parseJson(response.bodyBytes);
    }
    if (texts.permissionDenied && isPermissionRefusal(response.statusCode, body)) {
        outcome.refused = true;
        outcome.text = *texts.permissionDenied;
        return outcome;
    }
    const auto message = answerMessage(body);
    outcome.success = isWriteSuccess(texts.kind, response.statusCode);
    // With failurePrefix "Not saved: ", a server message "Name taken" gives "Not saved: Name
    // taken", and an answer without a message gives "Not saved: Unknown error" by default.
    // failureFixed replaces both parts.
    if (outcome.success)
        outcome.text = texts.successFromServer && message ? *message : texts.success;
    else if (texts.failureFixed)
        outcome.text = *texts.failureFixed;
    else
        outcome.text = texts.failurePrefix + message.value_or(texts.unknownError);
    return outcome;
}

namespace {

// The message of a write that got no answer in time, or nothing.
std::optional<QString> writeTimeout(const std::exception_ptr& error)
{
    if (!error)
        return std::nullopt;
    // Rethrowing is how the type behind an exception_ptr is recovered; anything but an ApiError
    // time-out ends as nothing.
    try {
        std::rethrow_exception(error);
    } catch (const ApiError& api) {
        if (api.isWriteTimeout())
            return api.message();
    } catch (...) {
    }
    return std::nullopt;
}

// Whether the write went out before its connection broke: it may have been recorded.
bool brokeAfterSending(const std::exception_ptr& error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const ApiError& api) {
        // Status 0 alone is not enough: the message must also hold the client's sentence that the
        // request may have reached the server.
        return api.status() == 0 && api.message().contains(HttpClient::mayHaveReachedServer());
    } catch (...) {
    }
    return false;
}

} // namespace

WriteReport judgeFailure(const WriteTexts& texts, const std::exception_ptr& error)
{
    WriteReport outcome;
    // Tested first, so a time-out keeps its own sentence even when permissionDenied or errorFixed
    // is set.
    if (const auto timedOut = texts.holdsUnconfirmed ? writeTimeout(error) : std::nullopt) {
        outcome.unconfirmed = true;
        outcome.text = *timedOut;
        return outcome;
    }
    if (texts.permissionDenied && isPermissionRefusal(error)) {
        outcome.refused = true;
        outcome.text = *texts.permissionDenied;
        return outcome;
    }
    outcome.unconfirmed = texts.holdsUnconfirmed && brokeAfterSending(error);
    // The sentence that stays on the form reads as the client's own words.
    const QString text = outcome.unconfirmed ? withoutExceptionPrefix(errorText(error)) : errorText(error);
    // errorFixed also replaces the text of a broken connection, while the unconfirmed mark stays
    // set.
    outcome.text = texts.errorFixed ? *texts.errorFixed : texts.errorPrefix + text;
    return outcome;
}

// The parameters are taken by value so that they live in the coroutine across its suspensions.
// feedback must not be null.
QCoro::Task<bool> runReportedWrite(std::shared_ptr<WriteFeedback> feedback,
    std::function<QCoro::Task<HttpResponse>()> send, WriteTexts texts, std::function<void()> onSuccess)
{
    if (texts.holdsUnconfirmed) {
        auto beginning = feedback->beginWrite(resendQuestion(texts));
        // A declined resend completes with false, just as a failed write does.
        if (!co_await beginning)
            co_return false;
    }
    if (texts.busy)
        feedback->showBusy(*texts.busy);
    WriteReport outcome;
    std::exception_ptr failure;
    try {
        auto awaited1 = send();
        const HttpResponse response = co_await awaited1;
        outcome = judgeWrite(texts, response);
    } catch (...) {
        // Only stored here, so that the overlay is closed before the failure is rethrown or
        // judged.
        failure = std::current_exception();
    }
    if (texts.busy || texts.closesCallersBusy)
        feedback->dismissBusy();
    // Leaves before onSuccess, the notice and the closing of the page, so the caller has all the
    // telling to do.
    if (failure && texts.throwsFailures)
        std::rethrow_exception(failure);
    if (failure)
        outcome = judgeFailure(texts, failure);

    if ((outcome.success || outcome.unconfirmed) && onSuccess) {
        try {
            onSuccess();
        } catch (...) {
            // A provider that cannot be refreshed must not turn a saved record into a failure.
        }
    }
    report(*feedback, texts, outcome);
    // Comes after the report, and an unconfirmed write does not get here because its success is
    // false.
    if (outcome.success && texts.closeOnSuccess)
        feedback->closePage();
    co_return outcome.success;
}

} // namespace orvella::crud
