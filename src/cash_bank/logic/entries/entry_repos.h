#pragma once

#include "cash_bank/logic/entries/entry_records.h"
#include "core/crud/write_feedback.h"
#include "core/net/url_query.h"
#include "core/period/filter_model.h"
#include "core/runtime/core_fwd.h"
#include "core/state/future_provider.h"
#include "core/records/payment_entry.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvella::cash_bank {

// What an entry form sends.
struct EntryInput {
    std::optional<JsonNumber> categoryId; // 0 when the category has none
    QDateTime date; // local; a picked day is its midnight
    QString whomFor; // as typed
    QString note;
    double amount = 0;
    QList<sales::PaymentEntry> payments;
    QString reference;
};

// The form fields of a create, in order: "amount" (shortest text, always with a fraction),
// the category id, whom-for, "referenceNo", "note", the date as local "yyyy-MM-dd hh:mm:ss.zzz"
// (microseconds never arise here), then "payments[i][type]", "payments[i][amount]" and, for a
// cheque with a number, "payments[i][cheque_number]" for each row with a type and an amount
// above 0, i its place among all rows (so gaps stay).
FormFields entryCreateFields(const EntryInput& input, const QString& categoryKey, const QString& forKey,
    const QString& dateKey);

// The two lists and creates of "/incomes" and "/expenses". Hold nothing.
class IncomeRepo final {
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;
    // GET "/incomes" with the period ("duration", and for "custom_date" each date given).
    // Throws ApiError naming the status on another status than 200; JsonError when it does not
    // read.
    QCoro::Task<QList<Income>> fetchAllIncome(
        ClientSession& session, std::optional<QString> fromDate, std::optional<QString> toDate, QString duration) const;
    // POST form "/incomes"; 200 and 201 close the form with true.
    QCoro::Task<bool> createIncome(Feedback feedback, state::ProviderContainer& container, EntryInput input) const;
};

class ExpenseRepo final {
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;
    QCoro::Task<QList<Expense>> fetchAllIExpense(
        ClientSession& session, std::optional<QString> fromDate, std::optional<QString> toDate, QString duration) const;
    QCoro::Task<bool> createExpense(Feedback feedback, state::ProviderContainer& container, EntryInput input) const;
};

// One period's entries, shared by equal periods, dropped when no page watches them. Branch data.
extern const state::FutureProviderFamily<QList<Income>, FilterModel> filteredIncomeProvider;
extern const state::FutureProviderFamily<QList<Expense>, FilterModel> filteredExpenseProvider;

// The category lists ("/income-categories", "/expense-categories"), dropped when no page watches
// them. Branch data.
extern const state::FutureProvider<QList<IncomeCategory>> incomeCategoryProvider;
extern const state::FutureProvider<QList<ExpenseCategory>> expanseCategoryProvider;

// The category calls. `income` picks the list.
class CategoryRepo final {
public:
    using Feedback = std::shared_ptr<crud::WriteFeedback>;
    explicit CategoryRepo(bool income) : m_income(income) { }

    // Throws ApiError("Failed to fetch categories: <code>") on another status than 200.
    QCoro::Task<QList<IncomeCategory>> fetchAll(ClientSession& session) const;
    // POST form "categoryName". 200 and 201 are success: "Added successful!", the list is
    // fetched again and the add page closes.
    QCoro::Task<bool> addCategory(Feedback feedback, state::ProviderContainer& container, QString name) const;

private:
    bool m_income;
};

} // namespace orvella::cash_bank
