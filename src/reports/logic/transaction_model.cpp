#include "reports/logic/transaction_model.h"

#include "core/json/json_list_reader.h"
#include "core/json/record_io.h"
#include "core/json/strict.h"

#include <QRegularExpression>

namespace orvella::reports {

namespace {

constexpr std::string_view kRow = "TransactionModelData";
constexpr std::string_view kAnswer = "TransactionModel";

// The party of the first nested record that has one.
std::optional<purchases::Party> nestedParty(JsonView json)
{
    for (std::string_view key : {"sale", "purchase", "due_collect"}) {
        const JsonView nested = json[key];
        if (!nested.isObject())
            continue;
        const JsonView party = nested["party"];
        if (party.isAbsent() || party.isNullish())
            continue;
        return records::nested<purchases::Party>(nested, "party", kRow);
    }
    return std::nullopt;
}

} // namespace

TransactionModelData TransactionModelData::fromJson(JsonView json)
{
    strict::requireObject(json, kRow);
    TransactionModelData row;
    row.id = strict::jsonNumber(json, "id", kRow);
    row.platform = strict::text(json, "platform", kRow);
    row.transactionType = strict::text(json, "transaction_type", kRow);
    row.type = strict::text(json, "type", kRow);
    row.amount = strict::jsonNumber(json, "amount", kRow);
    row.totalAmount = strict::jsonNumber(json, "total_amount", kRow);
    row.date = strict::text(json, "date", kRow);
    row.businessId = strict::jsonNumber(json, "business_id", kRow);
    row.branchId = strict::jsonNumber(json, "branch_id", kRow);
    row.paymentTypeId = strict::jsonNumber(json, "payment_type_id", kRow);
    row.userId = strict::jsonNumber(json, "user_id", kRow);
    row.fromBank = strict::text(json, "from_bank", kRow);
    row.toBank = strict::integer(json, "to_bank", kRow);
    row.referenceId = strict::jsonNumber(json, "reference_id", kRow);
    row.invoiceNo = strict::text(json, "invoice_no", kRow);
    row.image = strict::text(json, "image", kRow);
    row.note = strict::text(json, "note", kRow);
    row.meta = records::nested<sales::Meta>(json, "meta", kRow);
    row.deletedAt = strict::text(json, "deleted_at", kRow);
    row.createdAt = strict::text(json, "created_at", kRow);
    row.updatedAt = strict::text(json, "updated_at", kRow);
    row.paymentType = records::nested<sales::PaymentsTransaction>(json, "payment_type", kRow);
    row.sale = records::nested<sales::SalesTransactionModel>(json, "sale", kRow);
    row.purchase = records::nested<purchases::PurchaseTransaction>(json, "purchase", kRow);
    row.dueCollect = records::nested<dues::DueCollection>(json, "due_collect", kRow);
    row.party = nestedParty(json);
    return row;
}

const QList<TransactionModelData>& TransactionModel::rows() const
{
    static const QList<TransactionModelData> none;
    return data ? *data : none;
}

TransactionModel TransactionModel::fromJson(JsonView json)
{
    strict::requireObject(json, kAnswer);
    TransactionModel model;
    model.message = strict::text(json, "message", kAnswer);
    model.totalAmount = strict::jsonNumber(json, "total_amount", kAnswer);
    model.moneyIn = strict::jsonNumber(json, "money_in", kAnswer);
    model.moneyOut = strict::jsonNumber(json, "money_out", kAnswer);
    const JsonView data = strict::array(json, "data", kAnswer);
    if (data.isArray()) {
        model.data = readListElements<TransactionModelData>(data, [](JsonView element) {
            return std::optional<TransactionModelData>(TransactionModelData::fromJson(element));
        });
    }
    return model;
}

QString toTitleCase(const QString& text)
{
    if (text.isEmpty())
        return text;
    static const QRegularExpression separators(QStringLiteral("[_-]+"));
    QString spaced = text;
    spaced.replace(separators, QStringLiteral(" "));
    QStringList words;
    for (const QString& piece : spaced.split(QLatin1Char(' '))) {
        const QString word = piece.trimmed().toLower();
        if (word.isEmpty())
            continue;
        words << word.left(1).toUpper() + word.mid(1);
    }
    return words.join(QLatin1Char(' '));
}

QString capitalizeFirstLetter(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

} // namespace orvella::reports
