#include "cash_bank/logic/bank_transaction_repo.h"

#include "cash_bank/logic/bank_transaction_history.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/write_report.h"
#include "core/net/api_config.h"
#include "core/net/custom_http_client.h"
#include "core/net/http_client.h"
#include "core/records/bank_account_provider.h"
#include "core/state/provider_container.h"

namespace orvella::cash_bank {

FormFields BankTransactionRepo::fields(const BankTransferInput& input)
{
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
    crud::WriteTexts texts;
    texts.kind = crud::WriteKind::Create;
    texts.busy = QStringLiteral("Transferring...");
    texts.success = QStringLiteral("Transfer successful");
    texts.failurePrefix = QStringLiteral("Transfer failed: ");
    texts.closeOnSuccess = true;
    auto write = crud::runReportedWrite(
        std::move(feedback),
        [scope, sent, image]() -> QCoro::Task<HttpResponse> {
            ClientSession& session = crud::requireClientSession(*scope);
            HttpClient http;
            CustomHttpClient client(http, session);
            UploadOptions options;
            options.file = image;
            options.fileFieldName = QStringLiteral("image");
            options.permission = QStringLiteral("bank_transaction_create_permit");
            auto upload = client.uploadFile(APIConfig::url() + QStringLiteral("/bank-transactions"), sent, options);
            co_return co_await upload;
        },
        texts,
        [scope] {
            try {
                scope->invalidate(bankListProvider);
                scope->invalidate(bankTransactionHistoryProvider);
            } catch (...) {
            }
        });
    co_return co_await write;
}

} // namespace orvella::cash_bank
