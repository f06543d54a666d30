#pragma once

#include "core/crud/write_feedback.h"
#include "core/json/json_number.h"
#include "core/records/bank_account_list_model.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace orvella::state {
class ProviderContainer;
} // namespace orvella::state

namespace orvella::cash_bank {

// The writes of "/banks"; the list itself is read by bankListProvider. Holds nothing; each call
// makes its own client. Writes show the loading overlay while they run, report every outcome
// through the page's feedback (snack bars), never throw, and invalidate bankListProvider in
// `container` on success.
class BankRepo final {
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;

    // POST "/banks" with the JSON body of the account (right "bank_create_permit"). 200 and
    // 201 are success: the server's "message" (else "Bank Account created successfully") and
    // the form closes. Completes with whether it succeeded.
    QCoro::Task<bool> createBank(Feedback feedback, state::ProviderContainer& container, BankMeta meta,
        QString name, JsonNumber openingBalance, QString openingDate, int showInInvoice) const;
    // POST "/banks/<id>" with the same body and "_method": "put" last (right
    // "bank_update_permit"); success is 200 only.
    QCoro::Task<bool> updateBank(Feedback feedback, state::ProviderContainer& container, JsonNumber id,
        BankMeta meta, QString name, JsonNumber openingBalance, QString openingDate, int showInInvoice) const;
    // DELETE "/banks/<id>" (right "bank_delete_permit"). True on 200, whatever the body says.
    QCoro::Task<bool> deleteBank(Feedback feedback, state::ProviderContainer& container, JsonNumber id) const;

    // The body of create and update: "name" as typed, "branch_id" null, "opening_balance" (a
    // JSON number of the kind given), "opening_date", "show_in_invoice", then the details'
    // five keys at the top level.
    static Json buildBody(const BankMeta& meta, const QString& name, const JsonNumber& openingBalance,
        const QString& openingDate, int showInInvoice);
};

} // namespace orvella::cash_bank
