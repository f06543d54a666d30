#pragma once

#include "core/crud/write_feedback.h"
#include "core/json/json.h"
#include "core/net/http_response.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvella::crud {

// Which statuses count as success: creates take 200 and 201 (a 201 means the record exists,
// so reporting it as a failure would invite a duplicate); updates and deletes take 200 only.
enum class WriteKind { Create, Update, Delete };
bool isWriteSuccess(WriteKind kind, int status);

// The answer's "message" when it is a text.
std::optional<QString> answerMessage(const Json& body);
// The answer's "error" when it is a text.
std::optional<QString> answerError(const Json& body);

// The write client's refusal: 403 with {"error": "Permission denied"}, or an error whose
// text holds "Permission denied" (the multipart upload raises one).
bool isPermissionRefusal(int status, const Json& body);
bool isPermissionRefusal(const std::exception_ptr& error);

// How one write reports its outcome. The defaults are the common form: the server's
// "message" on success (else `success`), `failurePrefix` with the server's "message" (else
// "Unknown error") on another status, `errorPrefix` with the error's text on an exception;
// all as snack bars.
struct WriteTexts {
    WriteKind kind = WriteKind::Create;
    // Shown in the loading overlay while the request runs (empty text: busy without text);
    // absent: no overlay.
    std::optional<QString> busy;
    // Success: the server's "message" when present and preferred, else this text.
    QString success;
    bool successFromServer = true;
    // Another status: failurePrefix + (message or unknownError), or failureFixed when given.
    QString failurePrefix;
    std::optional<QString> failureFixed;
    QString unknownError = QStringLiteral("Unknown error");
    // An exception (transport failure, a body that is not JSON): errorPrefix + its text, or
    // errorFixed when given.
    QString errorPrefix = QStringLiteral("An error occurred: ");
    std::optional<QString> errorFixed;
    // The write client refused the permission named for the request: this red snack bar.
    std::optional<QString> permissionDenied;
    // Failures as loading-overlay error toasts instead of snack bars.
    bool failuresInOverlay = false;
    // No success notice at all (the caller shows its own).
    bool silentSuccess = false;
    // Close the form page after a success.
    bool closeOnSuccess = false;
    // Asked before the write leaves while an earlier one from the page may have been recorded
    // (see WriteFeedback::beginWrite); absent: resendQuestion(kind). Empty: not asked.
    std::optional<QString> resendQuestion;
    // False: the write does not begin through WriteFeedback::beginWrite (nothing is asked) and
    // keeps no sentence for an answer that did not come; a time-out or a broken connection is
    // told as any exception, with errorPrefix.
    bool holdsUnconfirmed = true;
    // Another status: when this gives a text, that text is told in place of failurePrefix and
    // the server's "message" (the permission refusal is not looked for). What it throws (a body
    // that is not JSON, a refusal of its own) is told as an exception on the way.
    std::function<std::optional<QString>(const HttpResponse& answer)> failureFromAnswer;
    // The caller opened the loading overlay before the write (busy is absent): the write closes
    // it once the answer is in.
    bool closesCallersBusy = false;
    // No failure notice at all (the caller shows its own).
    bool silentFailure = false;
    // An exception on the way (and one failureFromAnswer throws) goes on to the caller, after
    // the overlay has closed, instead of being told.
    bool throwsFailures = false;
};

// The question of a write sent again over one that may have been recorded: a create asks
// about the record, an update about the changes; a delete is not asked (a second delete of
// the record is refused, never doubled).
QString resendQuestion(const WriteTexts& texts);

// The result of judging one answer, without showing anything.
struct WriteReport {
    bool success = false;
    bool refused = false; // the permission refusal of the write client
    // No answer came in time, or the connection broke once the request was out: the server
    // may have written. A time-out is told in its own sentence.
    bool unconfirmed = false;
    QString text; // what the user is told
};

// Judges an answer by texts. A success status is a success whatever the body holds (the
// fallback text when no message reads); another status decodes the body as JSON and throws
// JsonError when it is not JSON.
WriteReport judgeWrite(const WriteTexts& texts, const HttpResponse& response);
// The report of an exception raised on the way. A write that timed out is told in the
// client's one sentence that it may have reached the server, whatever the texts say.
WriteReport judgeFailure(const WriteTexts& texts, const std::exception_ptr& error);

// The whole reported write: begins it through feedback (which may ask to send it again, and
// sends nothing when the user declines), shows the busy overlay, sends, dismisses the overlay,
// runs onSuccess (refresh the entity's provider) on success, reports through feedback and
// closes the page when asked. A write that got no answer in time may still have been written:
// its sentence stays on the page (WriteFeedback::showUnconfirmed) and onSuccess runs too, so
// the screens read again what it would have changed, while the form page stays open as it
// was. Never throws (unless texts.throwsFailures): every failure becomes its report. Completes
// with whether the write succeeded.
QCoro::Task<bool> runReportedWrite(std::shared_ptr<WriteFeedback> feedback,
    std::function<QCoro::Task<HttpResponse>()> send, WriteTexts texts, std::function<void()> onSuccess = {});

} // namespace orvella::crud
