/*
 * Reads the cash transactions and sends their creation, change and deletion. Create and update
 * turn the input into form fields through one shared helper and upload them with sendTransfer,
 * which differs between the two only in what it is given. Delete uses the reported delete. After a
 * success the callbacks mark the cash history stale so that it is read again through its provider.
 * The callbacks hold the container as a plain pointer, so it must outlive the task.
 */
#include "cash_bank/logic/cash_in_hand_repo.h"

#include "cash_bank/logic/money_writes.h"
#include "cash_bank/logic/network_read.h"
#include "cash_bank/logic/transaction_kinds.h"
#include "cash_bank/logic/reported_delete.h"
#include "core/crud/session_http.h"
#include "core/crud/session_read.h"
#include "core/crud/write_report.h"
#include "core/net/api_config.h"
#include "core/records/bank_account_provider.h"
#include "core/state/provider_container.h"

namespace orvella::cash_bank {

namespace {

QString cashesUrl()
{
    return APIConfig::url() + QStringLiteral("/cashes");
}

void invalidateAfterWrite(state::ProviderContainer& container, bool banksToo)
{
    try {
        container.invalidate(cashTransactionHistoryProvider);
        // Transfers pass true, since they can name a bank account; delete passes false and leaves
        // the bank list as it is. A throw from the first invalidate skips this one.
        if (banksToo)
            container.invalidate(bankListProvider);
    } catch (...) {
        // Saved; the lists follow when they are next read.
    }
}

// Both take 200 and 201: the update is told as the create with its own texts.
crud::WriteTexts transferTexts(bool create)
{
    // The two differ in wording alone; both come from formCreateTexts, so an update is judged by
    // the same statuses as a create.
    if (create)
        return formCreateTexts(
            QStringLiteral("Transferring..."), QStringLiteral("Transfer successful"), QStringLiteral("Transfer failed: "));
    return formCreateTexts(
        QStringLiteral("Updating..."), QStringLiteral("Update successful"), QStringLiteral("Update failed: "));
}

// A cash transfer's reported upload of fields (and the picture) to url, under permission when
// given, told with the create or the update texts; the cash and bank lists are read again after.
QCoro::Task<bool> sendTransfer(std::shared_ptr<crud::WriteFeedback> feedback, state::ProviderContainer& container,
    QString url, FormFields fields, std::optional<QString> image, std::optional<QString> permission, bool create)
{
    // The other arguments arrive by value and belong to this coroutine's frame, so a caller's
    // temporaries may end while the upload is suspended. The container alone is borrowed.
    state::ProviderContainer* scope = &container;
    auto write = crud::runReportedWrite(
        std::move(feedback),
        [scope, url, fields, image, permission] { return uploadWithImage(*scope, url, fields, image, permission); },
        transferTexts(create), [scope] { invalidateAfterWrite(*scope, true); });
    co_return co_await write;
}

void appendCommon(FormFields& fields, const CashTransferInput& input, const QString& from)
{
    fields.append({ QStringLiteral("transaction_type"), input.kind });
    fields.append({ QStringLiteral("amount"), input.amount.toString() });
    fields.append({ QStringLiteral("date"), input.date });
    fields.append({ QStringLiteral("from"), from });
    // A cash adjustment leaves the key out altogether instead of sending it empty, and toBank is
    // not read. For other kinds, bank 4 is sent as "4".
    if (input.kind != QLatin1String(kinds::kAdjustCash))
        fields.append({ QStringLiteral("to"), QString::number(input.toBank) });
    fields.append({ QStringLiteral("note"), input.note });
    fields.append({ QStringLiteral("type"), input.type });
}

} // namespace

// Built on the fetch below and shared by its readers: invalidateAfterWrite names this same object,
// so a write here reaches whoever reads the history through it.
const state::FutureProvider<CashTransactionModel> cashTransactionHistoryProvider {
    crud::sessionRead<&CashTransactionRepo::fetchCashTransactions>, state::Lifetime::AutoDispose, state::Scope::Branch
};

FormFields CashTransactionRepo::createFields(const CashTransferInput& input)
{
    FormFields fields;
    // The source is the text "Cash" here but "0" in updateFields; the remaining common fields are
    // built alike for both.
    appendCommon(fields, input, QStringLiteral("Cash"));
    return fields;
}

FormFields CashTransactionRepo::updateFields(const CashTransferInput& input)
{
    FormFields fields;
    appendCommon(fields, input, QStringLiteral("0"));
    fields.append({ QStringLiteral("platform"), QStringLiteral("cash") });
    // The method travels as a form field, next to the ones that hold the data.
    fields.append({ QStringLiteral("_method"), QStringLiteral("PUT") });
    // True only when there is neither a new picture nor a kept one. A new picture sends "0", a
    // kept "a.png" sends "0", and no picture at all sends "1", even if the transaction had none
    // before. An empty kept path counts as none.
    const bool dropped = !input.imagePath && (!input.keptImage || input.keptImage->isEmpty());
    fields.append({ QStringLiteral("image_removed"), dropped ? QStringLiteral("1") : QStringLiteral("0") });
    return fields;
}

QCoro::Task<CashTransactionModel> CashTransactionRepo::fetchCashTransactions(ClientSession& session) const
{
    auto fetched = fetchModelOrNetworkError<CashTransactionModel>(
        session, QStringLiteral("/cashes"), QStringLiteral("Failed to load cash data: "));
    co_return co_await fetched;
}

QCoro::Task<bool> CashTransactionRepo::createCashTransfer(
    Feedback feedback, state::ProviderContainer& container, CashTransferInput input) const
{
    // Create names no permission: std::nullopt goes through sendTransfer to uploadWithImage
    // unchanged.
    auto sending = sendTransfer(
        std::move(feedback), container, cashesUrl(), createFields(input), input.imagePath, std::nullopt, true);
    co_return co_await sending;
}

QCoro::Task<bool> CashTransactionRepo::updateCashTransfer(
    Feedback feedback, state::ProviderContainer& container, CashTransferInput input) const
{
    // Id 12 goes to "/cashes/12". The input is copied from and not moved, because several
    // arguments read it and C++ does not fix the order in which they are evaluated.
    auto sending = sendTransfer(std::move(feedback), container, cashesUrl() + u'/' + QString::number(input.id),
        updateFields(input), input.imagePath, QStringLiteral("cash_transaction_edit_permit"), false);
    co_return co_await sending;
}

QCoro::Task<bool> CashTransactionRepo::deleteCashTransaction(
    Feedback feedback, state::ProviderContainer& container, qint64 id) const
{
    DeleteReport report;
    // Both count as deleted here. A 204 answer has no body by definition, so no message can come
    // from it.
    report.deletedStatuses = { 200, 204 };
    report.deletedText = QStringLiteral("Transaction deleted successfully!");
    report.messageFromAnswer = true;
    report.errorPrefix = QStringLiteral("An error occurred: ");
    state::ProviderContainer* scope = &container;
    // The address is built from the id before anything is awaited, so the callback needs only the
    // container.
    auto deleting = runReportedDelete(std::move(feedback), container, cashesUrl() + u'/' + QString::number(id),
        QStringLiteral("cash_transaction_delete_permit"), std::move(report),
        [scope] { invalidateAfterWrite(*scope, false); });
    co_return co_await deleting;
}

} // namespace orvella::cash_bank
