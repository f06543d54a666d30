#pragma once

#include "core/crud/write_feedback.h"
#include "core/json/json_number.h"
#include "core/net/url_query.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace orvella::state {
class ProviderContainer;
} // namespace orvella::state

namespace orvella::cash_bank {

// The two choices of the bank adjustment, fixed texts.
struct AdjustmentType {
    const char* label;
    const char* code;
};
inline constexpr AdjustmentType kIncreaseBalance { "Increase balance", "credit" };
inline constexpr AdjustmentType kDecreaseBalance { "Decrease balance", "debit" };

// What a bank form sends.
struct BankTransferInput {
    QString kind; // "adjust_bank", "bank_to_bank" or "bank_to_cash"
    JsonNumber amount; // in its shortest form: 500 or 500.5
    QString date; // "yyyy-MM-dd"
    QString from; // the source account's id
    QString to; // the destination account's id; "0" for cash
    QString note; // trimmed
    QString type; // the adjustment's code; empty for the transfers
    std::optional<QString> imagePath;
};

class BankTransactionRepo final {
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;

    // Multipart POST "/bank-transactions" (right "bank_transaction_create_permit", refused by
    // the client before sending). 200 and 201 succeed ("Transfer successful"), invalidate the
    // bank list and every account's history, and close the form.
    QCoro::Task<bool> createBankTransfer(
        Feedback feedback, state::ProviderContainer& container, BankTransferInput input) const;

    static FormFields fields(const BankTransferInput& input);
};

} // namespace orvella::cash_bank
