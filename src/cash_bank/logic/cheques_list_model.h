#pragma once

#include "cash_bank/logic/cash_transaction_list_model.h"
#include "cash_bank/logic/money_rules.h"
#include "core/crud/write_feedback.h"
#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/bank_account_list_model.h"
#include "core/records/table_record.h"
#include "core/runtime/core_fwd.h"
#include "core/state/future_provider.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvella::cash_bank {

struct ChequeMeta : records::TableReader<ChequeMeta> {
    std::optional<QString> chequeNumber;
    std::optional<QString> status;

    static constexpr std::string_view kRecord = "ChequeMeta";
    static constexpr auto kFields = std::tuple { records::field("cheque_number", &ChequeMeta::chequeNumber),
        records::field("status", &ChequeMeta::status) };
    friend bool operator==(const ChequeMeta&, const ChequeMeta&) = default;
};

// One received cheque. "type" "pending" is open, "deposit" closed; "payment_type" is the
// account it went to (none: cash).
struct ChequeTransactionData {
    std::optional<qint64> id;
    std::optional<QString> platform;
    std::optional<QString> type;
    std::optional<JsonNumber> amount;
    std::optional<QString> date;
    std::optional<QString> invoiceNo;
    std::optional<ChequeMeta> meta;
    std::optional<TransactionUser> user; // only the name is used
    std::optional<BankData> paymentType;

    // The entry's own test, exact: "pending" only.
    bool isOpen() const;
    // The tabs' test, lower-cased.
    QString typeLower() const { return type.value_or(QString()).toLower(); }

    static ChequeTransactionData fromJson(JsonView json);
    friend bool operator==(const ChequeTransactionData&, const ChequeTransactionData&) = default;
};

struct ChequeTransactionModel {
    std::optional<QList<ChequeTransactionData>> data;

    QList<ChequeTransactionData> rows() const { return data.value_or(QList<ChequeTransactionData>()); }

    static ChequeTransactionModel fromJson(JsonView json);
    friend bool operator==(const ChequeTransactionModel&, const ChequeTransactionModel&) = default;
};

// The list's tabs.
enum class ChequeTab { All, Open, Closed };

// The cheques the list shows, in order: an open cheque (its type "pending", any case) whatever
// its date, since this list is the only place that deposits it; any other only when its date
// reads and lies in the window.
QList<qsizetype> chequesInWindow(const QList<ChequeTransactionData>& rows, const YearWindow& window);
// Of those, the rows of one tab.
QList<qsizetype> chequesOfTab(const QList<ChequeTransactionData>& rows, const QList<qsizetype>& shown, ChequeTab tab);
// The entry's third line, right: "Open" (the given text) or "Deposit to <account or Cash>".
QString chequeDestinationText(const ChequeTransactionData& cheque, const QString& openText, const QString& cashText);
// "Type: " line's value: the platform, first letter upper, the rest lower.
QString chequePlatformText(const std::optional<QString>& platform);

// The deposit destination "Cash": a BankData with id 0.
const BankData& cashOption();

class ChequeRepository final {
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;

    // Throws ApiError("Network Error: <cause>") on any failure.
    QCoro::Task<ChequeTransactionModel> fetchChequeList(ClientSession& session) const;
    // URL-encoded POST "/cheques": "transaction_id", "payment_type" ("cash" or the account's
    // id), "date", "note" (right "cheque_deposit_permit").
    QCoro::Task<bool> depositCheque(Feedback feedback, state::ProviderContainer& container, qint64 id,
        QString paymentType, QString date, QString note) const;
    // POST "/cheque-reopen/<id>" with an empty form. It moves money back as a deposit does, so
    // it asks the same right.
    QCoro::Task<bool> reOpenCheque(Feedback feedback, state::ProviderContainer& container, qint64 id) const;
};

// The cheque list, dropped when no page watches it. Branch data.
extern const state::FutureProvider<ChequeTransactionModel> chequeListProvider;

} // namespace orvella::cash_bank
