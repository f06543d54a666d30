#pragma once

#include "core/runtime/core_fwd.h"

class QWidget;

// What the composition root makes of cash, banks, cheques, income and expense. The settings
// hub's "Cash & Bank" opens the first three; the income and expense reports push the entry
// forms (after the branch prompt) and reload their period when the page closes with true.
// The lists they read: filteredIncomeProvider, filteredExpenseProvider and
// incomeCategoryProvider (cash_bank/entries/entry_repos.h).
namespace orvella::cash_bank {

QWidget* makeCashInHandScreen(AppContext& context);
QWidget* makeBankListScreen(AppContext& context);
QWidget* makeChequesScreen(AppContext& context);
QWidget* makeAddIncome(AppContext& context);
QWidget* makeAddExpense(AppContext& context);

} // namespace orvella::cash_bank
