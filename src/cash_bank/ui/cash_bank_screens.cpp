/*
 * Builds the cash, bank, cheque and entry pages, each as a new widget without a parent, so whoever
 * asked for it has to take ownership. The list pages are given the container and the app's clock;
 * the income and expense pages are one form told apart by a flag, true for income.
 */
#include "cash_bank/ui/cash_bank_screens.h"

#include "cash_bank/ui/bank_screens.h"
#include "cash_bank/ui/cash_in_hand_screen.h"
#include "cash_bank/ui/cheque_screens.h"
#include "cash_bank/ui/entry_screens.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/runtime/app_context.h"

namespace orvella::cash_bank {

namespace {
Clock* clockOf(AppContext& context)
{
    return context.service<Clock>(QString::fromLatin1(channels::clock));
}
} // namespace

QWidget* makeCashInHandScreen(AppContext& context)
{
    return new CashInHandScreen(*context.container, clockOf(context));
}

QWidget* makeBankListScreen(AppContext& context)
{
    return new BankAccountListScreen(*context.container, clockOf(context));
}

QWidget* makeChequesScreen(AppContext& context)
{
    return new ChequesListScreen(*context.container, clockOf(context));
}

QWidget* makeAddIncome(AppContext& context)
{
    return new EntryForm(*context.container, true);
}

QWidget* makeAddExpense(AppContext& context)
{
    return new EntryForm(*context.container, false);
}

} // namespace orvella::cash_bank
