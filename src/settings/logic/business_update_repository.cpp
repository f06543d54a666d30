/*
 * Sends changes of the business settings to the server and turns each outcome into a notice and a
 * bool. The profile and sales settings writes only assemble form fields and then share send(); the
 * paper size write has its own path, which also runs the busy overlay and a fuller log. Both paths
 * take the same steps: refused() first, then the request, then judgeWrite() with updateTexts(), or
 * failureText() when something throws, and one overlay notice at the end. The coroutines copy the
 * feedback pointer but not the session, which must outlive them.
 */
#include "settings/logic/business_update_repository.h"

#include "core/crud/error_text.h"
#include "core/crud/session_http.h"
#include "core/crud/write_feedback.h"
#include "core/crud/write_report.h"
#include "core/net/body_quote.h"
#include "core/net/api_config.h"
#include "core/net/client_session.h"

#include <QLoggingCategory>

namespace orvella::settings {

namespace {

Q_LOGGING_CATEGORY(lcBusinessUpdate, "orvella.settings.business")

const QString kRule = QString(64, QLatin1Char('='));

// An absent value adds no field, while a present but empty string is still sent, as an empty
// field. The two are different requests: only the second carries the name.
void add(FormFields& fields, const char* name, const std::optional<QString>& value)
{
    if (value)
        fields.append({ QString::fromLatin1(name), *value });
}

// How the settings writes judge an answer: the status first; then the server's message or the
// fixed texts.
crud::WriteTexts updateTexts(int status)
{
    crud::WriteTexts texts;
    texts.kind = crud::WriteKind::Update;
    texts.success = QStringLiteral("Updated successfully");
    texts.failurePrefix = QString();
    texts.unknownError = QStringLiteral("Update failed. Status: ") + QString::number(status);
    return texts;
}

// Takes an exception_ptr so that a catch (...) block can pass on whatever was thrown without
// knowing its type.
QString failureText(const std::exception_ptr& error)
{
    return QStringLiteral("Update failed: ") + crud::withoutExceptionPrefix(crud::errorText(error));
}

// Refuses a write of a user without the settings right: a red snack bar, nothing sent.
// Without a session nothing can be sent either.
bool refused(ClientSession* session, crud::WriteFeedback& feedback)
{
    // This test has to precede the permission check, which dereferences session. A true result
    // means the user has already been told, so callers return without a second notice.
    if (!session) {
        feedback.showOverlayNotice(false, QStringLiteral("Update failed: No signed-in session"));
        return true;
    }
    if (session->hasPermission(QString::fromLatin1(kManageSettingsPermission)))
        return false;
    feedback.showSnackBar(QString::fromUtf8(kSettingsPermissionDenied), crud::WriteFeedback::Tone::Error);
    return true;
}

} // namespace

const QStringList& invoiceVisibilityKeys()
{
    static const QStringList keys {
        QStringLiteral("show_company_name"),
        QStringLiteral("show_phone_number"),
        QStringLiteral("show_address"),
        QStringLiteral("show_email"),
        QStringLiteral("show_vat"),
        QStringLiteral("show_note"),
        QStringLiteral("show_gratitude_msg"),
        QStringLiteral("show_invoice_scanner_logo"),
        QStringLiteral("show_a4_invoice_logo"),
        QStringLiteral("show_thermal_invoice_logo"),
        QStringLiteral("show_warranty"),
    };
    return keys;
}

FormFields ProfileUpdate::fields() const
{
    FormFields out;
    out.append({ QStringLiteral("_method"), QStringLiteral("PUT") });
    add(out, "business_category_id", businessCategoryId);
    // The plain members go out even when empty: an address left unset is sent as an empty text,
    // not left out.
    out.append({ QStringLiteral("companyName"), companyName });
    out.append({ QStringLiteral("phoneNumber"), phoneNumber });
    out.append({ QStringLiteral("address"), address });
    add(out, "email", email);
    out.append({ QStringLiteral("vat_no"), vatNo });
    out.append({ QStringLiteral("vat_name"), vatName });
    add(out, "note_label", invoiceNoteLevel);
    add(out, "note", invoiceNote);
    add(out, "warranty_void_label", warrantyLabelVoid);
    add(out, "warranty_void", warrantyVoid);
    add(out, "gratitude_message", gratitudeMessage);
    add(out, "invoice_size", invoiceSize);
    add(out, "invoice_language", invoiceLanguage);
    if (invoiceVisibilityMeta) {
        for (const QString& key : invoiceVisibilityKeys()) {
            // Starts at 1 so that a switch missing from the list counts as shown. With only
            // show_vat given, as 0, show_vat goes out as 0 and the other ten as 1; a present but
            // empty list sends eleven ones. The first entry of a repeated key wins, and a name
            // outside invoiceVisibilityKeys() is not sent.
            int value = 1;
            for (const auto& [name, shown] : *invoiceVisibilityMeta) {
                if (name == key) {
                    value = shown;
                    break;
                }
            }
            out.append({ key, QString::number(value) });
        }
    }
    return out;
}

QList<MultipartFile> ProfileUpdate::files() const
{
    // Stays empty when no picture is given, and send() chooses between its two upload calls by
    // that.
    QList<MultipartFile> out;
    if (image)
        out.append({ QStringLiteral("pictureUrl"), *image });
    if (a4InvoiceLogo)
        out.append({ QStringLiteral("a4_invoice_logo"), *a4InvoiceLogo });
    if (thermalInvoiceLogo)
        out.append({ QStringLiteral("thermal_invoice_logo"), *thermalInvoiceLogo });
    return out;
}

BusinessUpdateRepository::BusinessUpdateRepository(
    ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback)
    : m_session(session)
    , m_feedback(std::move(feedback))
{
}

QCoro::Task<bool> BusinessUpdateRepository::updateProfile(ProfileUpdate update)
{
    auto sending = send(update.id, update.fields(), update.files(), "profile");
    co_return co_await sending;
}

QCoro::Task<bool> BusinessUpdateRepository::updateSalesSettings(
    QString id, std::optional<QString> saleRoundingOption)
{
    FormFields fields { { QStringLiteral("_method"), QStringLiteral("put") } };
    // Without an option the request still goes out, holding just _method.
    add(fields, "sale_rounding_option", saleRoundingOption);
    auto sending = send(std::move(id), std::move(fields), {}, "sales settings");
    co_return co_await sending;
}

// For what, only the pointer is kept while the request runs, so pass a string literal or other
// storage that outlives the task; id, fields and files are held by value.
QCoro::Task<bool> BusinessUpdateRepository::send(
    QString id, FormFields fields, QList<MultipartFile> files, const char* what)
{
    // The local copy keeps the feedback object alive if the repository goes away during the
    // request; after the first suspension the body reads no member.
    std::shared_ptr<crud::WriteFeedback> feedback = m_feedback;
    if (refused(m_session, *feedback))
        co_return false;
    crud::WriteReport outcome;
    try {
        const QString path = QStringLiteral("/business/") + id;
        HttpResponse response;
        if (files.isEmpty()) {
            auto uploading = crud::http::upload(m_session, path, std::move(fields));
            response = co_await uploading;
        } else {
            auto uploading = crud::http::uploadFiles(m_session, path, std::move(fields), std::move(files));
            response = co_await uploading;
        }
        outcome = crud::judgeWrite(updateTexts(response.statusCode), response);
    } catch (...) {
        // Whatever the request or judgeWrite() throws ends here, so the caller gets a notice and a
        // result rather than an exception.
        outcome = crud::WriteReport {};
        outcome.text = failureText(std::current_exception());
        qCWarning(lcBusinessUpdate).noquote() << "Error updating" << what << ":" << outcome.text;
    }
    feedback->showOverlayNotice(outcome.success, outcome.text);
    co_return outcome.success;
}

InvoiceSizeRepo::InvoiceSizeRepo(ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback)
    : m_session(session)
    , m_feedback(std::move(feedback))
{
}

QCoro::Task<bool> InvoiceSizeRepo::invoiceSizeChange(QString invoiceSize)
{
    std::shared_ptr<crud::WriteFeedback> feedback = m_feedback;
    if (refused(m_session, *feedback))
        co_return false;
    const QString path = QStringLiteral("/invoice-settings/update");
    qCDebug(lcBusinessUpdate).noquote() << "==================== [INVOICE SIZE UPDATE] ====================";
    qCDebug(lcBusinessUpdate).noquote() << "Request URL :" << APIConfig::url() + path;
    qCDebug(lcBusinessUpdate).noquote() << "Payload     : {\"invoice_size\": \"" + invoiceSize + "\"}";
    // Shown only after the refusal check, so a refused write leaves no overlay behind to take
    // down.
    feedback->showBusy(QString());
    crud::WriteReport outcome;
    // Tells the catch block whether the request got an answer. If the request throws, this is
    // still false and the catch block takes the busy overlay down; if judgeWrite() throws,
    // dismissBusy() has already run and must not run twice.
    bool answered = false;
    try {
        auto posting
            = crud::http::postForm(m_session, path, { { QStringLiteral("invoice_size"), invoiceSize } });
        const HttpResponse response = co_await posting;
        answered = true;
        qCDebug(lcBusinessUpdate).noquote() << "Status Code :" << response.statusCode;
        qCDebug(lcBusinessUpdate).noquote() << "Response Body:" << quoteBody(response.text(1024));
        feedback->dismissBusy();
        outcome = crud::judgeWrite(updateTexts(response.statusCode), response);
    } catch (...) {
        if (!answered)
            feedback->dismissBusy();
        outcome = crud::WriteReport {};
        outcome.text = failureText(std::current_exception());
        qCDebug(lcBusinessUpdate).noquote() << "Exception in invoiceSizeChange:" << outcome.text;
    }
    qCDebug(lcBusinessUpdate).noquote() << kRule;
    feedback->showOverlayNotice(outcome.success, outcome.text);
    co_return outcome.success;
}

} // namespace orvella::settings
