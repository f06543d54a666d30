/*
 * Converts income and expense entries between JSON and their records, and searches the category
 * lists. The two entry kinds share one reader and one writer: an EntryShape supplies the keys and
 * the member pointers that differ, and overloads on the amount's type supply the difference in
 * strictness. fromJson goes through readEntry and readShared, toJson through writeEntry and
 * writeShared, so a member added to one direction needs its line in the other. listOfData applies
 * a record's fromJson to the elements of a list answer.
 */
#include "cash_bank/logic/entries/entry_records.h"

#include "core/json/json_error.h"
#include "core/json/record_fields.h"
#include "core/json/strict.h"

namespace orvella::cash_bank {

namespace {
constexpr std::string_view kIncome = "Income";
constexpr std::string_view kExpense = "Expense";

// Where an income and an expense differ in the members they share: the names of the category
// id, the purpose and the date.
template<typename Entry>
struct EntryShape {
    std::string_view kind;
    const char* categoryIdKey;
    // The member that the key before it fills: with kIncomeShape, entry.*shape.categoryId is
    // incomeCategoryId. Key and member pointer are listed in pairs and must stay matched.
    std::optional<JsonNumber> Entry::*categoryId;
    const char* forKey;
    std::optional<QString> Entry::*forText;
    const char* dateKey;
    std::optional<QString> Entry::*date;
};

const EntryShape<Income> kIncomeShape { kIncome, "income_category_id", &Income::incomeCategoryId, "incomeFor",
    &Income::incomeFor, "incomeDate", &Income::incomeDate };
// The spelling "expanseFor" is part of the exchange with the server: createExpense sends the same
// key, so it cannot be changed here alone.
const EntryShape<Expense> kExpenseShape { kExpense, "expense_category_id", &Expense::expenseCategoryId, "expanseFor",
    &Expense::expanseFor, "expenseDate", &Expense::expenseDate };

// The members after the id, the account and the amount, in the server's order.
template<typename Entry>
void readShared(Entry& entry, JsonView json, const EntryShape<Entry>& shape)
{
    const std::string_view kind = shape.kind;
    entry.*shape.categoryId = strict::jsonNumber(json, shape.categoryIdKey, kind);
    entry.userId = strict::jsonNumber(json, "user_id", kind);
    entry.businessId = strict::jsonNumber(json, "business_id", kind);
    entry.*shape.forText = strict::text(json, shape.forKey, kind);
    (void)strict::integer(json, "payment_type_id", kind);
    entry.paymentType = strict::text(json, "paymentType", kind);
    entry.referenceNo = strict::text(json, "referenceNo", kind);
    entry.note = strict::text(json, "note", kind);
    entry.*shape.date = strict::text(json, shape.dateKey, kind);
    entry.createdAt = strict::text(json, "created_at", kind);
    entry.updatedAt = strict::text(json, "updated_at", kind);
    entry.category = records::nested<EntryCategory>(json, "category", kind);
}

// Mirrors readShared, except that "payment_type_id" is not written because reading does not keep
// it. An entry without a category gets no "category" key at all, whereas the other members are
// written whether set or not.
template<typename Entry>
void writeShared(Json& json, const Entry& entry, const EntryShape<Entry>& shape)
{
    json[shape.categoryIdKey] = records::write(entry.*shape.categoryId);
    json["user_id"] = records::write(entry.userId);
    json["business_id"] = records::write(entry.businessId);
    json[shape.forKey] = records::write(entry.*shape.forText);
    json["paymentType"] = records::write(entry.paymentType);
    json["referenceNo"] = records::write(entry.referenceNo);
    json["note"] = records::write(entry.note);
    json[shape.dateKey] = records::write(entry.*shape.date);
    json["created_at"] = records::write(entry.createdAt);
    json["updated_at"] = records::write(entry.updatedAt);
    if (entry.category)
        json["category"] = entry.category->toJson();
}

// "amount": the income's is required, the expense's may be absent or null.
void readAmount(JsonView json, std::string_view kind, JsonNumber& out)
{
    // An empty result means there is no number to use, and the income is refused. The dereference
    // below relies on throwWrongKind not returning.
    const auto amount = strict::jsonNumber(json, "amount", kind);
    if (!amount)
        strict::throwWrongKind("amount", "a number", strict::member(json, "amount", kind), kind);
    out = *amount;
}

void readAmount(JsonView json, std::string_view kind, std::optional<JsonNumber>& out)
{
    out = strict::jsonNumber(json, "amount", kind);
}

// This pair is chosen by the amount's type just as readAmount is, so writeEntry needs no branch on
// the kind.
Json amountJson(const JsonNumber& amount)
{
    return amount.toJson();
}

Json amountJson(const std::optional<JsonNumber>& amount)
{
    return records::write(amount);
}

// The entry: the id, the account (the income's a number, the expense's any value as it came)
// and the amount, then the shared members.
template<typename Entry>
Entry readEntry(JsonView json, const EntryShape<Entry>& shape)
{
    // Comes before the member reads, so an answer of the wrong shape is reported as such and not
    // as a missing member.
    strict::requireObject(json, shape.kind);
    Entry entry;
    records::readMember(json, "id", shape.kind, entry.id);
    records::readMember(json, "account", shape.kind, entry.account);
    // The declared type of entry.amount picks the overload: a plain JsonNumber makes it required,
    // a std::optional lets it be missing. Changing that type in the record changes the rule.
    readAmount(json, shape.kind, entry.amount);
    readShared(entry, json, shape);
    return entry;
}

template<typename Entry>
Json writeEntry(const Entry& entry, const EntryShape<Entry>& shape)
{
    Json json = Json::object();
    json["id"] = records::write(entry.id);
    json["account"] = records::write(entry.account);
    json["amount"] = amountJson(entry.amount);
    writeShared(json, entry, shape);
    return json;
}

} // namespace

Income Income::fromJson(JsonView json)
{
    return readEntry(json, kIncomeShape);
}

Json Income::toJson() const
{
    return writeEntry(*this, kIncomeShape);
}

Expense Expense::fromJson(JsonView json)
{
    return readEntry(json, kExpenseShape);
}

Json Expense::toJson() const
{
    return writeEntry(*this, kExpenseShape);
}

QList<qsizetype> searchCategories(const QList<IncomeCategory>& categories, const QString& query)
{
    // " Sal " becomes "sal" and finds "Salary". A blank query becomes empty and keeps the whole
    // list, including categories without a name, which no other query can match.
    const QString wanted = query.trimmed().toLower();
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < categories.size(); ++i) {
        if (wanted.isEmpty() || categories.at(i).categoryName.value_or(QString()).toLower().contains(wanted))
            kept.append(i);
    }
    return kept;
}

template <typename T> QList<T> listOfData(JsonView body, std::string_view record)
{
    strict::requireObject(body, record);
    const JsonView data = strict::array(body, "data", record);
    // A missing list is an error, while an empty array passes and returns an empty list.
    if (data.isAbsent())
        strict::throwWrongKind("data", "an array", strict::member(body, "data", record), record);
    QList<T> out;
    out.reserve(qsizetype(data.size()));
    data.forEachElement([&](JsonView element) { out.append(T::fromJson(element)); });
    return out;
}

// The template's body is in this source file, so other sources can link only against the types
// instantiated here; a new record type needs its own line. ExpenseCategory is an alias of
// IncomeCategory and is covered by it.
template QList<Income> listOfData<Income>(JsonView, std::string_view);
template QList<Expense> listOfData<Expense>(JsonView, std::string_view);
template QList<IncomeCategory> listOfData<IncomeCategory>(JsonView, std::string_view);

} // namespace orvella::cash_bank
