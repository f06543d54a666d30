/*
 * Sends the writes of records that are saved by a single name field, such as brands and
 * categories. Each function chooses the texts, prepares the path and any fields, and gives
 * runReportedWrite a function that makes the request, so that the reporting code can run it and
 * act on its outcome. What differs between the records comes in through NamedRecordTexts.
 */
#include "catalogue/models/named_record_writes.h"

#include "catalogue/common/request_body.h"
#include "catalogue/common/write_report.h"
#include "catalogue/models/catalogue_http.h"

namespace orvella::catalogue::named_writes {

namespace {
// Saves put a prefix before the failure message, use their own success text and not the server's,
// and close the form.
WriteTexts saveTexts(WriteKind kind, const QString& success, const QString& failure)
{
    WriteTexts texts;
    texts.kind = kind;
    texts.success = success;
    texts.successFromServer = false;
    texts.failurePrefix = failure;
    texts.closeOnSuccess = true;
    return texts;
}
} // namespace

QCoro::Task<void> create(ClientSession* session, std::shared_ptr<WriteFeedback> feedback,
    NamedRecordTexts texts, QString name, std::function<void()> onSuccess)
{
    const FormFields fields { { texts.field, name } };
    {
        // path and fields are captured by value, so the request owns what it sends; session is a
        // bare pointer and has to outlive the write.
        auto awaited30 = runReportedWrite(
            std::move(feedback),
            [session, path = texts.path, fields] { return http::postForm(session, path, fields); },
            saveTexts(WriteKind::Create, texts.createSuccess, texts.createFailure), std::move(onSuccess));
        co_await awaited30;
    }
}

QCoro::Task<void> update(ClientSession* session, std::shared_ptr<WriteFeedback> feedback,
    NamedRecordTexts texts, std::optional<JsonNumber> id, QString name, std::function<void()> onSuccess)
{
    // The update travels as a POST whose "_method" field asks the server for a PUT.
    const QPair<QString, QString> method { QStringLiteral("_method"), QStringLiteral("put") };
    const QPair<QString, QString> named { texts.field, name };
    const FormFields fields = texts.methodFirst ? FormFields { method, named } : FormFields { named, method };
    // "/brands" with the id text 7 becomes "/brands/7".
    const QString path = texts.path + u'/' + pathIdText(id);
    {
        auto awaited31 = runReportedWrite(
            std::move(feedback), [session, path, fields] { return http::postForm(session, path, fields); },
            saveTexts(WriteKind::Update, texts.updateSuccess, texts.updateFailure), std::move(onSuccess));
        co_await awaited31;
    }
}

QCoro::Task<bool> remove(ClientSession* session, std::shared_ptr<WriteFeedback> feedback,
    NamedRecordTexts texts, std::optional<JsonNumber> id)
{
    // Unlike a save, sets fixed failure texts and no prefix, and does not ask for the page to be
    // closed.
    WriteTexts report;
    report.kind = WriteKind::Delete;
    report.success = QStringLiteral("Deleted successfully!");
    report.failureFixed = texts.deleteFailure;
    report.errorFixed = QStringLiteral("An error occurred.");
    const QString path = texts.path + u'/' + pathIdText(id);
    auto awaited32 = runReportedWrite(
        std::move(feedback), [session, path] { return http::remove(session, path); }, report);
    co_return co_await awaited32;
}

} // namespace orvella::catalogue::named_writes
