/*
 * Fetches and creates income and expense entries and their categories. Reads start at the
 * providers, which take the signed-in session, call a repo and end in listOfData; the entry
 * providers are keyed by a period, the category ones are not. A new entry goes from the form's
 * input through entryCreateFields, which lays out the fields for both kinds, to createEntry, which
 * posts them and reports to the form. Incomes and expenses differ just in paths, keys and texts.
 * Adding a category also refreshes the category list it belongs to.
 */
#include "cash_bank/logic/entries/entry_repos.h"

#include "cash_bank/logic/money_writes.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/session_http.h"
#include "core/crud/write_report.h"
#include "core/net/api_config.h"
#include "core/period/period_query.h"
#include "core/state/provider_container.h"

#include <QDebug>
#include <QLocale>

namespace orvella::cash_bank {

namespace {

// 100 gives "100", 12.5 "12.5".
QString paymentAmountText(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    bool whole = false;
    // Tried as an integer first, so whole amounts keep all their digits; a fraction, or a number
    // too large for 64 bits, falls through to the double below.
    const qlonglong integer = QLocale::c().toLongLong(trimmed, &whole);
    if (whole)
        return QString::number(integer);
    // Unreadable text would give 0 here, but entryCreateFields calls this only after
    // paymentAmountValue has found the same text to be above zero.
    return QString::fromStdString(realText(QLocale::c().toDouble(trimmed)));
}

// The numeric twin of paymentAmountText: it trims and parses in the same order, so the amount
// tested is the amount sent. Text that is unreadable, infinite or not a number counts as 0.0,
// which makes entryCreateFields skip the row.
double paymentAmountValue(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    bool whole = false;
    const qlonglong integer = QLocale::c().toLongLong(trimmed, &whole);
    if (whole)
        return double(integer);
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString localStamp(const QDateTime& moment)
{
    // Local time without an offset, down to the millisecond: 9:05:07 and 30 ms ends in
    // "09:05:07.030". The C locale keeps the digits plain whatever language the user has set.
    return QLocale::c().toString(moment.toLocalTime(), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// Path, dates and duration are taken by value, so the coroutine owns them while it waits; the
// session is a reference and must outlive the fetch.
template <typename T>
QCoro::Task<QList<T>> fetchEntries(ClientSession& session, QString path, std::optional<QString> fromDate,
    std::optional<QString> toDate, QString duration, std::string_view record)
{
    const FilterModel period { duration, fromDate, toDate };
    // Holds the path and the period without the server's base address; the log line adds the base,
    // the fetch takes the query as it is.
    const QString query = periodUrl(path, period, {}, CustomDates::EachGiven);
    qDebug().noquote() << "Request URI: " + APIConfig::url() + query;
    auto fetched = crud::http::fetchAnswer(&session, query, QStringLiteral("Failed to load entries. Status: "));
    const Json body = co_await fetched;
    co_return listOfData<T>(body, record);
}

// Creates an entry: the fields posted as a form to the server's path, the answer reported to the form.
QCoro::Task<bool> createEntry(std::shared_ptr<crud::WriteFeedback> feedback, state::ProviderContainer& container,
    QString path, FormFields fields, QString success, QString failure)
{
    state::ProviderContainer* scope = &container;
    // The form showed the overlay without a text.
    const crud::WriteTexts texts = formCreateTexts(QString(), std::move(success), std::move(failure));
    // The lambda copies the path and the fields and holds the container by address, so the
    // container must live until the write ends. No step to run after success is given here, unlike
    // in addCategory, so creating an entry refreshes no list by itself.
    auto write = crud::runReportedWrite(
        std::move(feedback),
        [scope, path, fields] { return postFields(*scope, APIConfig::url() + path, fields); },
        texts);
    co_return co_await write;
}

} // namespace

// The three key parameters carry what differs between an income and an expense; the remaining keys
// are common to both.
FormFields entryCreateFields(
    const EntryInput& input, const QString& categoryKey, const QString& forKey, const QString& dateKey)
{
    FormFields fields;
    fields.append({ QStringLiteral("amount"), realQString(input.amount) });
    // An entry without a category still sends the key, with "0" as its value.
    fields.append({ categoryKey, input.categoryId ? input.categoryId->toString() : QStringLiteral("0") });
    fields.append({ forKey, input.whomFor });
    fields.append({ QStringLiteral("referenceNo"), input.reference });
    fields.append({ QStringLiteral("note"), input.note });
    fields.append({ dateKey, localStamp(input.date) });
    for (qsizetype i = 0; i < input.payments.size(); ++i) {
        const sales::PaymentEntry& row = input.payments.at(i);
        // A row without a type or without an amount above zero is skipped but keeps its number.
        // With rows 0 and 2 filled and row 1 blank, the form carries payments[0] and payments[2],
        // not a renumbered 1.
        if (!row.type || row.type->isEmpty() || !(paymentAmountValue(row.amount) > 0.0))
            continue;
        // Ends in an open bracket that each key closes: "payments[2][" and "type]" make
        // "payments[2][type]".
        const QString prefix = QStringLiteral("payments[") + QString::number(i) + QStringLiteral("][");
        fields.append({ prefix + QStringLiteral("type]"), *row.type });
        fields.append({ prefix + QStringLiteral("amount]"), paymentAmountText(row.amount) });
        // A number typed before the row was switched to another payment type is not sent.
        if (*row.type == QLatin1String(sales::payment_types::kCheque) && !row.chequeNumber.isEmpty())
            fields.append({ prefix + QStringLiteral("cheque_number]"), row.chequeNumber });
    }
    return fields;
}

QCoro::Task<QList<Income>> IncomeRepo::fetchAllIncome(
    ClientSession& session, std::optional<QString> fromDate, std::optional<QString> toDate, QString duration) const
{
    auto fetch = fetchEntries<Income>(session, QStringLiteral("/incomes"), fromDate, toDate, duration, "Income list");
    co_return co_await fetch;
}

QCoro::Task<bool> IncomeRepo::createIncome(
    Feedback feedback, state::ProviderContainer& container, EntryInput input) const
{
    const FormFields fields = entryCreateFields(
        input, QStringLiteral("income_category_id"), QStringLiteral("incomeFor"), QStringLiteral("incomeDate"));
    auto write = createEntry(std::move(feedback), container, QStringLiteral("/incomes"), fields,
        QStringLiteral("Income created successfully"), QStringLiteral("Income creation failed: "));
    co_return co_await write;
}

QCoro::Task<QList<Expense>> ExpenseRepo::fetchAllIExpense(
    ClientSession& session, std::optional<QString> fromDate, std::optional<QString> toDate, QString duration) const
{
    auto fetch
        = fetchEntries<Expense>(session, QStringLiteral("/expenses"), fromDate, toDate, duration, "Expense list");
    co_return co_await fetch;
}

QCoro::Task<bool> ExpenseRepo::createExpense(
    Feedback feedback, state::ProviderContainer& container, EntryInput input) const
{
    const FormFields fields = entryCreateFields(
        input, QStringLiteral("expense_category_id"), QStringLiteral("expanseFor"), QStringLiteral("expenseDate"));
    // The fields only: never a header or a token.
    QStringList names;
    // Field names alone are collected, so amounts, notes and cheque numbers stay out of the log.
    for (const auto& field : fields)
        names.append(field.first);
    qDebug().noquote() << "POST DATA OF EXPENSE: " + names.join(QStringLiteral(", "));
    auto write = createEntry(std::move(feedback), container, QStringLiteral("/expenses"), fields,
        QStringLiteral("Expense created successfully"), QStringLiteral("Expense creation failed: "));
    co_return co_await write;
}

// Each distinct period is an entry of its own in the family. The lambda captures nothing, which
// matters because a coroutine's frame does not keep its lambda's captures alive.
const state::FutureProviderFamily<QList<Income>, FilterModel> filteredIncomeProvider {
    [](state::Ref& ref, const FilterModel& period) -> QCoro::Task<QList<Income>> {
        // Lives in this coroutine's frame, so the repo is still there while its own coroutine is
        // suspended. The period's parts are copied into the call before the first wait.
        const IncomeRepo repo;
        auto fetch = repo.fetchAllIncome(crud::requireClientSession(ref), period.fromDate, period.toDate, period.duration);
        co_return co_await fetch;
    },
    state::Lifetime::AutoDispose, state::Scope::Branch
};

const state::FutureProviderFamily<QList<Expense>, FilterModel> filteredExpenseProvider {
    [](state::Ref& ref, const FilterModel& period) -> QCoro::Task<QList<Expense>> {
        const ExpenseRepo repo;
        auto fetch
            = repo.fetchAllIExpense(crud::requireClientSession(ref), period.fromDate, period.toDate, period.duration);
        co_return co_await fetch;
    },
    state::Lifetime::AutoDispose, state::Scope::Branch
};

namespace {

// The income categories (Income) or the expense ones, read with the signed-in session.
template <bool Income> QCoro::Task<QList<IncomeCategory>> readCategories(state::Ref& ref)
{
    // Inside this template Income is the bool parameter, which hides the record type of the same
    // name; it tells the repo which of the two lists to read.
    const CategoryRepo repo(Income);
    auto fetch = repo.fetchAll(crud::requireClientSession(ref));
    co_return co_await fetch;
}

} // namespace

// The flag is fixed in the template argument, so this provider and the next need no captured
// state.
const state::FutureProvider<QList<IncomeCategory>> incomeCategoryProvider {
    readCategories<true>, state::Lifetime::AutoDispose, state::Scope::Branch
};

const state::FutureProvider<QList<ExpenseCategory>> expanseCategoryProvider {
    readCategories<false>, state::Lifetime::AutoDispose, state::Scope::Branch
};

QCoro::Task<QList<IncomeCategory>> CategoryRepo::fetchAll(ClientSession& session) const
{
    // addCategory picks from the same two paths, so a change to either has to be made in both
    // places.
    const QString path = m_income ? QStringLiteral("/income-categories") : QStringLiteral("/expense-categories");
    auto fetched = crud::http::fetchAnswer(&session, path, QStringLiteral("Failed to fetch categories: "));
    const Json body = co_await fetched;
    co_return listOfData<IncomeCategory>(body, "Category list");
}

QCoro::Task<bool> CategoryRepo::addCategory(
    Feedback feedback, state::ProviderContainer& container, QString name) const
{
    state::ProviderContainer* scope = &container;
    // Copied to a local so that the step after the write captures a plain value and not the repo.
    const bool income = m_income;
    const QString path = income ? QStringLiteral("/income-categories") : QStringLiteral("/expense-categories");
    const FormFields fields { { QStringLiteral("categoryName"), name } };
    // A 201 means the category exists.
    crud::WriteTexts texts
        = formCreateTexts(QString(), QStringLiteral("Added successful!"), QStringLiteral("Category creation failed: "));
    texts.successFromServer = false;
    auto write = crud::runReportedWrite(
        std::move(feedback),
        [scope, path, fields] { return postFields(*scope, APIConfig::url() + path, fields); },
        texts,
        [scope, income] {
            // Refreshes just the list that gained the category; its twin is left as it was.
            if (income)
                scope->refresh(incomeCategoryProvider);
            else
                scope->refresh(expanseCategoryProvider);
        });
    co_return co_await write;
}

} // namespace orvella::cash_bank
