/*
 * Reads the income, expense and category records of the cash-bank entries from JSON and writes
 * them back. Each fromJson() first demands an object and then reads field by field with the strict
 * helpers, passing a record name along; toJson() uses the same keys. listOfData() applies
 * fromJson() to the elements of a body's data array, and searchCategories() filters a loaded
 * category list by name.
 */
#include "cash_bank/entries/entry_records.h"

#include "core/json/json_error.h"
#include "core/json/record_io.h"
#include "core/json/strict.h"

namespace orvella::cash_bank {

namespace {
// The names cross over: EntryCategory reads under kCategory, while kEntryCategory, with the text
// IncomeCategory, belongs to the IncomeCategory record.
constexpr std::string_view kCategory = "Category";
constexpr std::string_view kIncome = "Income";
constexpr std::string_view kExpense = "Expense";
constexpr std::string_view kEntryCategory = "IncomeCategory";

Json writeBool(const std::optional<bool>& value)
{
    // An empty value is written as null, so the key stays in the object.
    return value ? Json(*value) : Json(nullptr);
}

} // namespace

EntryCategory EntryCategory::fromJson(JsonView json)
{
    strict::requireObject(json, kCategory);
    EntryCategory category;
    category.id = strict::jsonNumber(json, "id", kCategory);
    category.categoryName = strict::text(json, "categoryName", kCategory);
    return category;
}

Json EntryCategory::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["categoryName"] = records::write(categoryName);
    return json;
}

// payment_type_id is read for its check alone: the result is discarded, no field receives it and
// toJson() does not write it. Expense treats it the same way.
Income Income::fromJson(JsonView json)
{
    strict::requireObject(json, kIncome);
    Income income;
    income.id = strict::jsonNumber(json, "id", kIncome);
    income.account = strict::jsonNumber(json, "account", kIncome);
    // amount is the one field here with an explicit test for a value: the reader returns an
    // optional, and an empty one is turned into an error before it is dereferenced. Expense keeps
    // its amount optional.
    const auto amount = strict::jsonNumber(json, "amount", kIncome);
    if (!amount)
        strict::throwWrongKind("amount", "a number", strict::member(json, "amount", kIncome), kIncome);
    income.amount = *amount;
    income.incomeCategoryId = strict::jsonNumber(json, "income_category_id", kIncome);
    income.userId = strict::jsonNumber(json, "user_id", kIncome);
    income.businessId = strict::jsonNumber(json, "business_id", kIncome);
    income.incomeFor = strict::text(json, "incomeFor", kIncome);
    (void)strict::integer(json, "payment_type_id", kIncome);
    income.paymentType = strict::text(json, "paymentType", kIncome);
    income.referenceNo = strict::text(json, "referenceNo", kIncome);
    income.note = strict::text(json, "note", kIncome);
    income.incomeDate = strict::text(json, "incomeDate", kIncome);
    income.createdAt = strict::text(json, "created_at", kIncome);
    income.updatedAt = strict::text(json, "updated_at", kIncome);
    income.category = records::nested<EntryCategory>(json, "category", kIncome);
    return income;
}

Json Income::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["account"] = records::write(account);
    json["amount"] = amount.toJson();
    json["income_category_id"] = records::write(incomeCategoryId);
    json["user_id"] = records::write(userId);
    json["business_id"] = records::write(businessId);
    json["incomeFor"] = records::write(incomeFor);
    json["paymentType"] = records::write(paymentType);
    json["referenceNo"] = records::write(referenceNo);
    json["note"] = records::write(note);
    json["incomeDate"] = records::write(incomeDate);
    json["created_at"] = records::write(createdAt);
    json["updated_at"] = records::write(updatedAt);
    // The other keys are assigned whatever their value, but category is left out when empty: 13
    // keys without it, 14 with it.
    if (category)
        json["category"] = category->toJson();
    return json;
}

Expense Expense::fromJson(JsonView json)
{
    strict::requireObject(json, kExpense);
    Expense expense;
    expense.id = strict::jsonNumber(json, "id", kExpense);
    // account is not tied to a number here as it is in Income: it is fetched as a raw view and
    // copied into the record as Json, and an absent one leaves the field unset.
    const JsonView account = strict::member(json, "account", kExpense);
    if (!account.isAbsent())
        expense.account = account.toJson();
    expense.amount = strict::jsonNumber(json, "amount", kExpense);
    expense.expenseCategoryId = strict::jsonNumber(json, "expense_category_id", kExpense);
    expense.userId = strict::jsonNumber(json, "user_id", kExpense);
    expense.businessId = strict::jsonNumber(json, "business_id", kExpense);
    // The key is spelled expanseFor in toJson() as well; a change on one side alone would lose the
    // value on the way back.
    expense.expanseFor = strict::text(json, "expanseFor", kExpense);
    (void)strict::integer(json, "payment_type_id", kExpense);
    expense.paymentType = strict::text(json, "paymentType", kExpense);
    expense.referenceNo = strict::text(json, "referenceNo", kExpense);
    expense.note = strict::text(json, "note", kExpense);
    expense.expenseDate = strict::text(json, "expenseDate", kExpense);
    expense.createdAt = strict::text(json, "created_at", kExpense);
    expense.updatedAt = strict::text(json, "updated_at", kExpense);
    expense.category = records::nested<EntryCategory>(json, "category", kExpense);
    return expense;
}

Json Expense::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["account"] = records::write(account);
    json["amount"] = records::write(amount);
    json["expense_category_id"] = records::write(expenseCategoryId);
    json["user_id"] = records::write(userId);
    json["business_id"] = records::write(businessId);
    json["expanseFor"] = records::write(expanseFor);
    json["paymentType"] = records::write(paymentType);
    json["referenceNo"] = records::write(referenceNo);
    json["note"] = records::write(note);
    json["expenseDate"] = records::write(expenseDate);
    json["created_at"] = records::write(createdAt);
    json["updated_at"] = records::write(updatedAt);
    if (category)
        json["category"] = category->toJson();
    return json;
}

IncomeCategory IncomeCategory::fromJson(JsonView json)
{
    strict::requireObject(json, kEntryCategory);
    IncomeCategory category;
    category.id = strict::jsonNumber(json, "id", kEntryCategory);
    category.categoryName = strict::text(json, "categoryName", kEntryCategory);
    category.businessId = strict::jsonNumber(json, "business_id", kEntryCategory);
    category.categoryDescription = strict::text(json, "categoryDescription", kEntryCategory);
    category.status = strict::boolean(json, "status", kEntryCategory);
    category.createdAt = strict::text(json, "created_at", kEntryCategory);
    category.updatedAt = strict::text(json, "updated_at", kEntryCategory);
    return category;
}

Json IncomeCategory::toJson() const
{
    Json json = Json::object();
    json["id"] = records::write(id);
    json["categoryName"] = records::write(categoryName);
    json["business_id"] = records::write(businessId);
    json["categoryDescription"] = records::write(categoryDescription);
    json["status"] = writeBool(status);
    json["created_at"] = records::write(createdAt);
    json["updated_at"] = records::write(updatedAt);
    return json;
}

// Returns positions in categories in ascending order, not copies, so they hold as long as that
// list is unchanged.
QList<qsizetype> searchCategories(const QList<IncomeCategory>& categories, const QString& query)
{
    // Case and outer blanks are ignored: with Rent, Sales and Current, the query " REN " becomes
    // "ren" and keeps 0 and 2. A blank query keeps every row, and a category without a name
    // matches just that.
    const QString wanted = query.trimmed().toLower();
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < categories.size(); ++i) {
        if (wanted.isEmpty() || categories.at(i).categoryName.value_or(QString()).toLower().contains(wanted))
            kept.append(i);
    }
    return kept;
}

// An element that fails in fromJson() throws out of the whole call, so callers get the complete
// list or an exception and no partial result.
template <typename T> QList<T> listOfData(JsonView body, std::string_view record)
{
    strict::requireObject(body, record);
    const JsonView data = strict::array(body, "data", record);
    // A missing array is an error, while an empty one gives an empty list. The member is fetched
    // again so that the error gets the value actually found.
    if (data.isAbsent())
        strict::throwWrongKind("data", "an array", strict::member(body, "data", record), record);
    QList<T> out;
    out.reserve(qsizetype(data.size()));
    data.forEachElement([&](JsonView element) { out.append(T::fromJson(element)); });
    return out;
}

// The template body is defined in this source file, so other files link against these three
// instances; another record type needs its own line here.
template QList<Income> listOfData<Income>(JsonView, std::string_view);
template QList<Expense> listOfData<Expense>(JsonView, std::string_view);
template QList<IncomeCategory> listOfData<IncomeCategory>(JsonView, std::string_view);

} // namespace orvella::cash_bank
