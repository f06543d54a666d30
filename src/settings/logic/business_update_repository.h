#pragma once

#include "core/net/multipart.h"
#include "core/net/url_query.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

namespace orvella::settings {

// The right every business settings write asks for before anything is sent.
inline constexpr char kManageSettingsPermission[] = "manage-settings.update";
// The red snack bar of a refused write.
inline constexpr char kSettingsPermissionDenied[] = "You do not have permission to update settings.";

// The paper size keys of the thermal receipts (the same setting also holds invoice layout ids).
inline constexpr char kPaper58[] = "2_inch_58mm";
inline constexpr char kPaper80[] = "3_inch_80mm";
// The document language keys.
inline constexpr char kLanguageEnglish[] = "english";
inline constexpr char kLanguageAll[] = "all_language";

// The eleven document switches, in the order the business record update sends them.
const QStringList& invoiceVisibilityKeys();

// One update of the business record. The first block is always sent (the business category
// only when known: a business without one keeps it); every optional member that is absent is
// left out, so the server keeps what it holds. The rounding option is never part of it.
struct ProfileUpdate {
    QString id; // the record's id, in the path
    QString address;
    std::optional<QString> businessCategoryId;
    QString companyName;
    QString phoneNumber;
    QString vatNo;
    QString vatName;

    std::optional<QString> email;
    std::optional<QString> invoiceNoteLevel;
    std::optional<QString> invoiceNote;
    std::optional<QString> warrantyLabelVoid;
    std::optional<QString> warrantyVoid;
    std::optional<QString> gratitudeMessage;
    std::optional<QString> invoiceSize;
    std::optional<QString> invoiceLanguage;
    // Switch key -> 1 (shown) or 0; given, all eleven switches are sent, a key it lacks as "1".
    std::optional<QList<QPair<QString, int>>> invoiceVisibilityMeta;

    // Local files: the business logo ("pictureUrl") and the document logos.
    std::optional<QString> image;
    std::optional<QString> a4InvoiceLogo;
    std::optional<QString> thermalInvoiceLogo;

    // The text parts in the order they are sent ("_method" "PUT" first) and the file parts.
    FormFields fields() const;
    QList<MultipartFile> files() const;
};

// The business record's writes: the profile and document settings (multipart POST
// "/business/<id>", "_method" "PUT") and the sale rounding option ("_method" "put").
// Each reports its outcome in the loading overlay itself and answers whether the record was
// updated; none throws. A user without kManageSettingsPermission is refused with a red snack
// bar before anything is sent. Refreshing the business record is the caller's work.
class BusinessUpdateRepository final {
public:
    // session and feedback are the caller's; session outlives the calls.
    BusinessUpdateRepository(ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback);

    // The status decides: 200 shows the answer's "message" (else "Updated successfully");
    // another status its "message" (else "Update failed. Status: <code>"); a failure on the
    // way, an unreadable body of a failed answer included, "Update failed: <error>". The caller
    // shows the busy overlay before the call.
    QCoro::Task<bool> updateProfile(ProfileUpdate update);
    // "sale_rounding_option" when given; the same reporting as updateProfile.
    QCoro::Task<bool> updateSalesSettings(QString id, std::optional<QString> saleRoundingOption);

private:
    QCoro::Task<bool> send(QString id, FormFields fields, QList<MultipartFile> files, const char* what);

    ClientSession* m_session;
    std::shared_ptr<crud::WriteFeedback> m_feedback;
};

// The thermal paper size alone: a form-encoded POST "/invoice-settings/update" with
// "invoice_size", under the busy overlay (no status text); the same reporting and the same
// refusal. Its developer log holds the address, the payload, the status and the body, never a
// header.
class InvoiceSizeRepo final {
public:
    InvoiceSizeRepo(ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback);

    QCoro::Task<bool> invoiceSizeChange(QString invoiceSize);

private:
    ClientSession* m_session;
    std::shared_ptr<crud::WriteFeedback> m_feedback;
};

} // namespace orvella::settings
