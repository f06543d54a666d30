/*
 * Sends a bank adjustment or transfer as form fields with an optional picture. fields() flattens
 * the input, the reported write uploads the result, and a success marks the bank list and the
 * account histories stale. The lambdas own copies of the fields and the image path but only point
 * at the container, which must outlive the task.
 */
#include "cash_bank/logic/bank_transaction_repo.h"

#include "cash_bank/logic/bank_transaction_history.h"
#include "cash_bank/logic/money_writes.h"
#include "core/net/api_config.h"
#include "core/records/bank_account_provider.h"
#include "core/state/provider_container.h"

namespace orvella::cash_bank {

FormFields BankTransactionRepo::fields(const BankTransferInput& input)
{
    // Empty values are sent too: a transfer still carries "type", with no text. The picture's path
    // is not a field and is passed on separately.
    return {
        { QStringLiteral("transaction_type"), input.kind },
        { QStringLiteral("amount"), input.amount.toString() },
        { QStringLiteral("date"), input.date },
        { QStringLiteral("from"), input.from },
        { QStringLiteral("to"), input.to },
        { QStringLiteral("note"), input.note },
        { QStringLiteral("type"), input.type },
    };
}

QCoro::Task<bool> BankTransactionRepo::createBankTransfer(
    Feedback feedback, state::ProviderContainer& container, BankTransferInput input) const
{
    state::ProviderContainer* scope = &container;
    const FormFields sent = fields(input);
    const std::optional<QString> image = input.imagePath;
    auto write = crud::runReportedWrite(
        std::move(feedback),
        [scope, sent, image] {
            return uploadWithImage(*scope, APIConfig::url() + QStringLiteral("/bank-transactions"), sent, image,
                QStringLiteral("bank_transaction_create_permit"));
        },
        formCreateTexts(QStringLiteral("Transferring..."), QStringLiteral("Transfer successful"),
            QStringLiteral("Transfer failed: ")),
        [scope] {
            // The transfer is saved by now, so a failed refresh is swallowed. The history family
            // is dropped as a whole, since one bank_to_bank transfer names two accounts.
            try {
                scope->invalidate(bankListProvider);
                scope->invalidate(bankTransactionHistoryProvider);
            } catch (...) {
            }
        });
    co_return co_await write;
}

} // namespace orvella::cash_bank
