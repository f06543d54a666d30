/*
 * Reads the received cheques, picks the rows and texts a list shows, and sends the deposit and
 * re-open writes. An answer passes through the two fromJson functions into a model;
 * chequesInWindow then turns its rows into indexes, which chequesOfTab narrows further. Both work
 * on positions and copy no cheque, so the indexes hold only for the row list they were computed
 * from. The two writes share postForm and, through invalidateAfterWrite, drop the cheque list and
 * the bank list, since a deposit or its reversal changes both.
 */
#include "cash_bank/logic/cheques_list_model.h"

#include "cash_bank/logic/money_writes.h"
#include "cash_bank/logic/network_read.h"
#include "core/crud/session_http.h"
#include "core/crud/session_read.h"
#include "core/crud/write_report.h"
#include "core/json/record_fields.h"
#include "core/json/strict.h"
#include "core/net/api_config.h"
#include "core/records/bank_account_provider.h"
#include "core/state/provider_container.h"

namespace orvella::cash_bank {

namespace {
constexpr std::string_view kData = "ChequeTransactionData";
constexpr std::string_view kModel = "ChequeTransactionModel";
constexpr char kDepositRight[] = "cheque_deposit_permit";

// The members before the user, who is read as the cash rows read theirs.
constexpr auto kDataFields = std::tuple { records::field("id", &ChequeTransactionData::id),
    records::field("platform", &ChequeTransactionData::platform), records::field("type", &ChequeTransactionData::type),
    records::field("amount", &ChequeTransactionData::amount), records::field("date", &ChequeTransactionData::date),
    records::field("invoice_no", &ChequeTransactionData::invoiceNo),
    records::field("meta", &ChequeTransactionData::meta) };

// Runs as the last step of a deposit or re-open. An exception from the container stops here, so a
// trouble with refreshing lists does not surface as a failure of the write.
void invalidateAfterWrite(state::ProviderContainer& container)
{
    try {
        container.invalidate(chequeListProvider);
        container.invalidate(bankListProvider);
    } catch (...) {
    }
}

// Both cheque writes go through here, which is what ties them to the same right; a write that
// needs another right must call postFields itself.
QCoro::Task<HttpResponse> postForm(state::ProviderContainer& container, QString url, FormFields fields)
{
    return postFields(container, std::move(url), std::move(fields), QString::fromLatin1(kDepositRight));
}

} // namespace

// An absent type compares unequal and so is not open. The match is case-sensitive: "Pending" is
// not open here, while chequesInWindow and chequesOfTab compare typeLower() and do count it as
// pending.
bool ChequeTransactionData::isOpen() const
{
    return type == QLatin1String("pending");
}

ChequeTransactionData ChequeTransactionData::fromJson(JsonView json)
{
    ChequeTransactionData cheque = records::readRecord<ChequeTransactionData>(json, kData, kDataFields);
    // The user and the account are nested objects with readers of their own, so they are filled
    // after the table of plain members.
    cheque.user = records::nested<TransactionUser>(json, "user", kData,
        [](JsonView user) { return TransactionUser::fromJson(user, kCashRows); });
    cheque.paymentType = records::nested<BankData>(json, "payment_type", kData);
    // Nothing from these two calls is stored: the members are looked at in the answer but have no
    // place in the record.
    records::checkTexts(json, { "transaction_type", "image", "note" }, kData);
    records::checkNumbers(json, { "reference_id" }, kData);
    return cheque;
}

ChequeTransactionModel ChequeTransactionModel::fromJson(JsonView json)
{
    ChequeTransactionModel model;
    model.data = records::answerRows<ChequeTransactionData>(json, kModel);
    return model;
}

// Returns positions in rows, ascending. With row 0 a deposit outside the window, row 1 a pending
// cheque without a date and row 2 a deposit inside it, the result is 1, 2.
QList<qsizetype> chequesInWindow(const QList<ChequeTransactionData>& rows, const YearWindow& window)
{
    QList<qsizetype> kept;
    kept.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ChequeTransactionData& cheque = rows.at(i);
        if (cheque.typeLower() == QLatin1String("pending")) {
            kept.append(i);
            continue;
        }
        // A date that cannot be read gives no moment, and the cheque is left out.
        const auto moment = readMoment(cheque.date);
        if (moment && window.contains(*moment))
            kept.append(i);
    }
    return kept;
}

// Expects shown to hold valid positions in this same rows list, as chequesInWindow returns them,
// and keeps their order. If 1 is pending and 2 a deposit, shown 1, 2 gives 1 for Open and 2 for
// Closed. A cheque of some other type appears under All alone.
QList<qsizetype> chequesOfTab(const QList<ChequeTransactionData>& rows, const QList<qsizetype>& shown, ChequeTab tab)
{
    if (tab == ChequeTab::All)
        return shown;
    const QLatin1String wanted(tab == ChequeTab::Open ? "pending" : "deposit");
    QList<qsizetype> kept;
    kept.reserve(shown.size());
    for (const qsizetype i : shown) {
        if (rows.at(i).typeLower() == wanted)
            kept.append(i);
    }
    return kept;
}

QString chequeDestinationText(const ChequeTransactionData& cheque, const QString& openText, const QString& cashText)
{
    if (cheque.isOpen())
        return openText;
    // No account means cash; an account that merely lacks a name reads "Deposit to n/a", so the
    // two cases stay apart.
    if (!cheque.paymentType)
        return QStringLiteral("Deposit to ") + cashText;
    return QStringLiteral("Deposit to ") + cheque.paymentType->name.value_or(QStringLiteral("n/a"));
}

QString chequePlatformText(const std::optional<QString>& platform)
{
    if (!platform || platform->isEmpty())
        return QString();
    // "bANK" becomes "Bank"; with a single letter, mid(1) is empty and the letter is just
    // upper-cased.
    return platform->left(1).toUpper() + platform->mid(1).toLower();
}

const BankData& cashOption()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid until
    // the program ends.
    static const BankData cash = [] {
        BankData option;
        option.id = JsonNumber::integer(0);
        option.name = QStringLiteral("Cash");
        return option;
    }();
    return cash;
}

QCoro::Task<ChequeTransactionModel> ChequeRepository::fetchChequeList(ClientSession& session) const
{
    auto fetched = fetchModelOrNetworkError<ChequeTransactionModel>(
        session, QStringLiteral("/cheques"), QStringLiteral("Failed to load cheques: "));
    co_return co_await fetched;
}

QCoro::Task<bool> ChequeRepository::depositCheque(Feedback feedback, state::ProviderContainer& container,
    qint64 id, QString paymentType, QString date, QString note) const
{
    // The lambdas copy this pointer and the fields, not the container, so the container must
    // outlive the awaited write.
    state::ProviderContainer* scope = &container;
    const FormFields fields { { QStringLiteral("transaction_id"), QString::number(id) },
        { QStringLiteral("payment_type"), paymentType }, { QStringLiteral("date"), date },
        { QStringLiteral("note"), note } };
    const crud::WriteTexts texts = formCreateTexts(QStringLiteral("Depositing Cheque..."),
        QStringLiteral("Cheque Deposited Successfully!"), QStringLiteral("Deposit Failed: "));
    auto write = crud::runReportedWrite(
        std::move(feedback),
        [scope, fields] { return postForm(*scope, APIConfig::url() + QStringLiteral("/cheques"), fields); }, texts,
        [scope] { invalidateAfterWrite(*scope); });
    co_return co_await write;
}

QCoro::Task<bool> ChequeRepository::reOpenCheque(
    Feedback feedback, state::ProviderContainer& container, qint64 id) const
{
    state::ProviderContainer* scope = &container;
    // The cheque is named by the path alone, which is why the form sent below is empty.
    const QString url = APIConfig::url() + QStringLiteral("/cheque-reopen/") + QString::number(id);
    // Closes the confirmation once it succeeds.
    const crud::WriteTexts texts = formCreateTexts(
        QStringLiteral("Re-opening Cheque..."), QStringLiteral("Cheque Re-opened Successfully!"), QStringLiteral("Failed: "));
    auto write = crud::runReportedWrite(
        std::move(feedback), [scope, url] { return postForm(*scope, url, FormFields()); }, texts,
        [scope] { invalidateAfterWrite(*scope); });
    co_return co_await write;
}

const state::FutureProvider<ChequeTransactionModel> chequeListProvider {
    crud::sessionRead<&ChequeRepository::fetchChequeList>, state::Lifetime::AutoDispose, state::Scope::Branch
};

} // namespace orvella::cash_bank
