#pragma once

#include "core/crud/write_feedback.h"
#include "core/json/json_number.h"
#include "core/runtime/core_fwd.h"
#include "tax/logic/vat_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvella::tax {

// The server calls of "/vats". Holds nothing: the providers share taxRepo(), the screens may
// make their own. Writes name no permission for the write client (the screens ask "vats.*"
// themselves); the caller opens the loading overlay, the write closes it once the answer is
// in. A successful write refreshes taxProvider in `container`; feedback is the calling page's.
class TaxRepo final
{
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;

    // GET "/vats?type=<type>" ("" for everything, "single" for single taxes). Throws
    // ApiError("Failed to fetch tax list") on a status other than 200, JsonError on a body of
    // another shape.
    QCoro::Task<QList<VatModel>> fetchAllTaxes(ClientSession& session, QString type) const;

    // POST "/vats" with the JSON {"name", "rate"}. 200 and 201 are success (true); another
    // status shows "Tax creation failed: " and the answer; a failure on the way "An error
    // occurred: " and its text. Throws, sending nothing, when the rate is not finite.
    QCoro::Task<bool> createSingleTax(Feedback feedback, state::ProviderContainer& container, QString name,
                                      JsonNumber rate) const;

    // POST "/vats/<id>" with the JSON {"rate", "name", "status", "_method": "put"}. Shows
    // nothing: throws ApiError("Failed to update tax. Status Code: <code> - <body>") on a
    // status other than 200, and passes transport failures on.
    QCoro::Task<void> updateSingleTax(Feedback feedback, std::optional<JsonNumber> id, QString name, JsonNumber rate,
                                      state::ProviderContainer& container, bool status) const;

    // Multipart POST "/vats" with "name" and "vat_ids[i]". True on 200 or 201; failures are
    // shown ("Tax creation failed: " and the server's message, or "An error occurred: ").
    QCoro::Task<bool> createGroupTax(Feedback feedback, state::ProviderContainer& container,
                                     QList<JsonNumber> vatIds, QString name) const;

    // Multipart POST "/vats/<id>" with "name", "status" ("1" or "0"), "_method": "put" and
    // "vat_ids[i]". True on 200; failures shown as for the create.
    QCoro::Task<bool> updateGroupTax(Feedback feedback, std::optional<JsonNumber> id,
                                     state::ProviderContainer& container, bool status, QList<JsonNumber> vatIds,
                                     QString name) const;

    // DELETE "/vats/<id>". True on 200; false on any other status, without a stored token
    // (nothing is sent) or on any failure. Never throws. The caller refreshes the list.
    QCoro::Task<bool> deleteTax(Feedback feedback, QString id, state::ProviderContainer& container) const;

    // The texts of the write reports.
    static constexpr char kCreateFailed[] = "Tax creation failed: ";
    static constexpr char kUpdateFailed[] = "Tax update failed: ";
    static constexpr char kErrorOccurred[] = "An error occurred: ";
    static constexpr char kGroupCreateRefused[] = "Failed to create tax group";
    static constexpr char kFetchFailed[] = "Failed to fetch tax list";
};

// The process-wide repository, created at first use.
const TaxRepo& taxRepo();

} // namespace orvella::tax
