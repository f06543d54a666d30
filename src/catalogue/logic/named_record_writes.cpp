/*
 * Sends the creates, updates and deletes of name-only records by handing crud::runReportedWrite a
 * request to run and the texts to report. Fields and path are built first and captured by value,
 * so the request lambda does not depend on the caller's arguments. The session is captured as a
 * plain pointer and must outlive the returned task.
 */
#include "catalogue/logic/named_record_writes.h"

#include "core/crud/request_body.h"
#include "core/crud/write_report.h"
#include "core/crud/session_http.h"

namespace orvella::catalogue::named_writes {

namespace {
// Shared by create and update, which differ here only in kind and texts; failure is a prefix, not
// a whole message.
crud::WriteTexts saveTexts(crud::WriteKind kind, const QString& success, const QString& failure)
{
    crud::WriteTexts texts;
    texts.kind = kind;
    texts.success = success;
    texts.successFromServer = false;
    texts.failurePrefix = failure;
    texts.closeOnSuccess = true;
    return texts;
}
} // namespace

QCoro::Task<void> create(ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback,
    NamedRecordTexts texts, QString name, std::function<void()> onSuccess)
{
    const FormFields fields { { texts.field, name } };
    {
        auto awaited30 = crud::runReportedWrite(
            std::move(feedback),
            [session, path = texts.path, fields] { return crud::http::postForm(session, path, fields); },
            saveTexts(crud::WriteKind::Create, texts.createSuccess, texts.createFailure), std::move(onSuccess));
        co_await awaited30;
    }
}

QCoro::Task<void> update(ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback,
    NamedRecordTexts texts, std::optional<JsonNumber> id, QString name, std::function<void()> onSuccess)
{
    const QPair<QString, QString> method { QStringLiteral("_method"), QStringLiteral("put") };
    const QPair<QString, QString> named { texts.field, name };
    // The form keeps this order: with methodFirst, the field "categoryName" and the name "Tea"
    // give _method=put, then categoryName=Tea; without it the name comes first.
    const FormFields fields = texts.methodFirst ? FormFields { method, named } : FormFields { named, method };
    const QString path = texts.path + u'/' + crud::pathIdText(id);
    {
        auto awaited31 = crud::runReportedWrite(
            std::move(feedback), [session, path, fields] { return crud::http::postForm(session, path, fields); },
            saveTexts(crud::WriteKind::Update, texts.updateSuccess, texts.updateFailure), std::move(onSuccess));
        co_await awaited31;
    }
}

QCoro::Task<bool> remove(ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback,
    NamedRecordTexts texts, std::optional<JsonNumber> id)
{
    crud::WriteTexts report;
    report.kind = crud::WriteKind::Delete;
    report.success = QStringLiteral("Deleted successfully!");
    // Unlike the saves' prefix, this is the complete failure text. No success callback is passed
    // below either, so refreshing after a deletion is left to the caller, who gets the bool.
    report.failureFixed = texts.deleteFailure;
    report.errorFixed = QStringLiteral("An error occurred.");
    const QString path = texts.path + u'/' + crud::pathIdText(id);
    auto awaited32 = crud::runReportedWrite(
        std::move(feedback), [session, path] { return crud::http::remove(session, path); }, report);
    co_return co_await awaited32;
}

} // namespace orvella::catalogue::named_writes
