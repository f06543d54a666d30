/*
 * Reads the server's answer of transactions into typed records and turns keys into display text.
 * TransactionModel::fromJson reads the top-level figures through a field table, then each element
 * of "data" through TransactionModelData::fromJson, which adds a party found in the nested
 * records. The two text functions at the end stand alone and differ in how they treat separators.
 */
#include "reports/logic/transaction_model.h"

#include "core/json/json_list_reader.h"
#include "core/json/record_fields.h"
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
    // The order is the precedence. A nested record that is missing, is no object or has no party
    // passes the search on, so a sale without a party still lets the due collection supply one.
    // The first party present is the one read, and later keys are not tried.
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
    using Row = TransactionModelData;
    // Ties each JSON key to the member it fills. A new member stays absent until it has an entry
    // here.
    static constexpr auto kFields = std::tuple {
        records::field("id", &Row::id),
        records::field("platform", &Row::platform),
        records::field("transaction_type", &Row::transactionType),
        records::field("type", &Row::type),
        records::field("amount", &Row::amount),
        records::field("total_amount", &Row::totalAmount),
        records::field("date", &Row::date),
        records::field("business_id", &Row::businessId),
        records::field("branch_id", &Row::branchId),
        records::field("payment_type_id", &Row::paymentTypeId),
        records::field("user_id", &Row::userId),
        records::field("from_bank", &Row::fromBank),
        records::field("to_bank", &Row::toBank),
        records::field("reference_id", &Row::referenceId),
        records::field("invoice_no", &Row::invoiceNo),
        records::field("image", &Row::image),
        records::field("note", &Row::note),
        records::field("meta", &Row::meta),
        records::field("deleted_at", &Row::deletedAt),
        records::field("created_at", &Row::createdAt),
        records::field("updated_at", &Row::updatedAt),
        records::field("payment_type", &Row::paymentType),
        records::field("sale", &Row::sale),
        records::field("purchase", &Row::purchase),
        records::field("due_collect", &Row::dueCollect),
    };
    Row row = records::readRecord<Row>(json, kRow, kFields);
    // The party has no entry in the table because it comes from inside the nested records. It is
    // set after readRecord, which produces the row it belongs to.
    row.party = nestedParty(json);
    return row;
}

const QList<TransactionModelData>& TransactionModel::rows() const
{
    // Static, so the reference returned for an absent list stays valid after the call. Otherwise
    // the reference points into this model and lasts only as long as its list does.
    static const QList<TransactionModelData> none;
    return data ? *data : none;
}

TransactionModel TransactionModel::fromJson(JsonView json)
{
    static constexpr auto kFigures = std::tuple {
        records::field("message", &TransactionModel::message),
        records::field("total_amount", &TransactionModel::totalAmount),
        records::field("money_in", &TransactionModel::moneyIn),
        records::field("money_out", &TransactionModel::moneyOut),
    };
    TransactionModel model = records::readRecord<TransactionModel>(json, kAnswer, kFigures);
    const JsonView data = strict::array(json, "data", kAnswer);
    // A missing or null list leaves data absent, while an empty array gives a present, empty list.
    // Callers of rows() see no difference.
    if (data.isArray()) {
        model.data = readListElements<TransactionModelData>(data, [](JsonView element) {
            // The lambda wraps every row it reads and has no path that returns an empty optional,
            // so it does not ask for an element to be skipped.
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
        // Leading separators and repeated blanks leave empty pieces after the split. Skipping them
        // keeps stray blanks out: "_cash__in" becomes " cash in", splits into "", "cash" and "in",
        // and ends as "Cash In".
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
    // Separators are kept and later words are not capitalised, unlike toTitleCase: "SALE_RETURN"
    // gives "Sale_return".
    return text.left(1).toUpper() + text.mid(1).toLower();
}

} // namespace orvella::reports
