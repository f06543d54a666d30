#pragma once

#include "core/runtime/core_fwd.h"
#include "invoices/logic/invoice_api_models.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace orvella::invoices {

// The right that changes the business's default invoice template.
inline constexpr char kInvoiceSettingsPermission[] = "manage-settings.update";

// The server's invoice templates: one sale's invoice rendered as HTML in one template or in
// all of them, the business's template settings, and the change of its default template.
//
// Requests go to the platform client directly with "Accept" and "Authorization" only (the
// update adds the form's content type): a 401 does not sign out and an HTML error page is not
// rewritten; both are failures. No call throws: the reads give nothing on failure, the update
// false. Each call writes a block to the developer log (never a header or the token).
class InvoiceApiRepo final
{
public:
    // session and overlay are the caller's (either may be null: no token is sent, nothing is
    // shown) and outlive the repository.
    InvoiceApiRepo(ClientSession* session, crud::LoadingOverlayPort* overlay);

    // GET /sales/<id>/invoice-html[?template=<id, percent-encoded>]. With showLoading the
    // overlay shows "Generating invoice..." and then, on failure, the server's message ("Failed
    // to generate invoice") or "Error: <error>".
    QCoro::Task<std::optional<SingleInvoiceHtmlResponse>>
    getSingleInvoiceHtml(qint64 saleId, bool showLoading, std::optional<QString> templateId = std::nullopt);
    // GET /sales/<id>/all-invoice-html.
    QCoro::Task<std::optional<AllInvoiceHtmlResponse>> getAllInvoiceHtml(qint64 saleId);
    // GET /invoice-settings.
    QCoro::Task<std::optional<InvoiceSettingsResponse>> getInvoiceSettings();
    // POST /invoice-settings/update with invoice_size=<id>: "Saving format..." then the answer's
    // message (or "Invoice format updated successfully." / "Update failed"); a status of 200 is
    // a success whatever its body. A user without the invoice-settings right is refused before
    // anything is sent ("Permission denied").
    QCoro::Task<bool> updateInvoiceSettings(QString invoiceSize);

    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
    ClientSession* m_session;
    crud::LoadingOverlayPort* m_overlay;
    std::chrono::milliseconds m_timeout { 60000 };
};

} // namespace orvella::invoices
