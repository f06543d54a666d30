#pragma once

#include "core/json/json_number.h"
#include "core/json/json_view.h"
#include "core/records/due_collection.h"
#include "core/records/purchase_parts.h"
#include "core/records/purchase_transaction.h"
#include "core/records/payments_transaction.h"
#include "core/records/sales_parts.h"
#include "core/records/sales_transaction_model.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The list of every money movement of a period (GET "/transactions"), as the all-transactions
// report and the day book read it. Strict: numbers only as JSON numbers, texts only as strings;
// a member of another kind, or a nested record that does not read, throws JsonError and fails
// the whole answer. A missing or null member stays absent.
namespace orvella::reports {

// One transaction.
struct TransactionModelData
{
    std::optional<JsonNumber> id;
    std::optional<QString> platform; // "sale", "purchase", "due_collect", "income", ...
    std::optional<QString> transactionType;
    std::optional<QString> type; // "credit" money in, "debit" money out
    std::optional<JsonNumber> amount;
    std::optional<JsonNumber> totalAmount;
    std::optional<QString> date;
    std::optional<JsonNumber> businessId;
    std::optional<JsonNumber> branchId;
    std::optional<JsonNumber> paymentTypeId;
    std::optional<JsonNumber> userId;
    std::optional<QString> fromBank;
    std::optional<qint64> toBank; // a whole number only
    std::optional<JsonNumber> referenceId;
    std::optional<QString> invoiceNo;
    std::optional<QString> image;
    std::optional<QString> note;
    std::optional<sales::Meta> meta;
    std::optional<QString> deletedAt;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<sales::PaymentsTransaction> paymentType; // "payment_type"
    std::optional<sales::SalesTransactionModel> sale;
    std::optional<purchases::PurchaseTransaction> purchase;
    std::optional<dues::DueCollection> dueCollect; // "due_collect"
    // The "party" of the nested sale, else of the purchase, else of the due collection.
    std::optional<purchases::Party> party;

    static TransactionModelData fromJson(JsonView json);
};

// The answer: the server's three sums and the rows.
struct TransactionModel
{
    std::optional<QString> message;
    std::optional<JsonNumber> totalAmount; // "total_amount"
    std::optional<JsonNumber> moneyIn; // "money_in"
    std::optional<JsonNumber> moneyOut; // "money_out"
    std::optional<QList<TransactionModelData>> data; // absent or null: no list

    // The rows, an absent list as an empty one.
    const QList<TransactionModelData>& rows() const;

    // Throws JsonError unless json is an object whose members read.
    static TransactionModel fromJson(JsonView json);
};

// The title case of a platform key: runs of "_" and "-" become one blank, each word lower
// case with its first letter upper case ("due_collect" gives "Due Collect", "DUE-PAY" gives
// "Due Pay"); nothing but separators gives "".
QString toTitleCase(const QString& text);

// The first character upper case, the rest lower case ("due_collect" gives "Due_collect").
QString capitalizeFirstLetter(const QString& text);

} // namespace orvella::reports
