#pragma once

#include "cash_bank/logic/cash_transaction_list_model.h"
#include "core/crud/write_feedback.h"
#include "core/json/json_number.h"
#include "core/net/url_query.h"
#include "core/runtime/core_fwd.h"
#include "core/state/future_provider.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace orvella::cash_bank {

// The cash list (GET "/cashes"), fetched while a page watches it; every cash write
// invalidates it. Branch data: a branch switch or a sign-out drops it.
extern const state::FutureProvider<CashTransactionModel> cashTransactionHistoryProvider;

// What a cash form sends.
struct CashTransferInput {
    JsonNumber amount; // sent in its kind: 500 or 500.5
    QString date; // "yyyy-MM-dd"
    std::optional<QString> imagePath; // a newly picked file
    QString note;
    qint64 toBank = 0; // not sent for "adjust_cash"
    QString kind; // "adjust_cash" or "cash_to_bank"
    QString type; // "credit", "debit" or empty
    // Update only: the attachment the form still shows, and the record's id.
    std::optional<QString> keptImage;
    qint64 id = 0;
};

// The server calls of "/cashes". Holds nothing; each call makes its own client. Writes report
// through the page's feedback, never throw, and on success invalidate the cash list (and,
// for create and update, the bank list).
class CashTransactionRepo final {
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;

    // Throws ApiError("Network Error: <cause>") on any failure.
    QCoro::Task<CashTransactionModel> fetchCashTransactions(ClientSession& session) const;

    // Multipart POST "/cashes"; 200 and 201 succeed ("Transfer successful").
    QCoro::Task<bool> createCashTransfer(
        Feedback feedback, state::ProviderContainer& container, CashTransferInput input) const;
    // Multipart POST "/cashes/<id>" with "_method" "PUT" (right "cash_transaction_edit_permit").
    QCoro::Task<bool> updateCashTransfer(
        Feedback feedback, state::ProviderContainer& container, CashTransferInput input) const;
    // DELETE "/cashes/<id>" (right "cash_transaction_delete_permit"); 200 and 204 succeed.
    QCoro::Task<bool> deleteCashTransaction(Feedback feedback, state::ProviderContainer& container, qint64 id) const;

    // The text fields of create and update, in the order the server reads them.
    static FormFields createFields(const CashTransferInput& input);
    static FormFields updateFields(const CashTransferInput& input);
};

} // namespace orvella::cash_bank
