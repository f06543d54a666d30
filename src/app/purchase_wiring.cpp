#include "app/purchase_wiring.h"

#include "core/state/provider_container.h"
#include "home/logic/recent_activity.h"
#include "purchases/logic/purchase_providers.h"
#include "sales/returns/logic/return_refresh_hooks.h"

namespace orvella::app {

void wirePurchases(state::ProviderContainer& container)
{
    container.overrideWith(
        home::purchaseActivityProvider, [](state::Ref& ref) -> QCoro::Task<QList<home::ActivityRecord>> {
            auto loading = ref.future(purchases::purchaseTransactionProvider);
            const QList<purchases::PurchaseTransaction> purchases = (co_await loading).records;
            QList<home::ActivityRecord> records;
            records.reserve(purchases.size());
            for (const purchases::PurchaseTransaction& purchase : purchases) {
                home::ActivityRecord record;
                record.kind = home::ActivityRecord::Kind::Purchase;
                if (purchase.party)
                    record.partyName = purchase.party->name;
                record.invoiceNumber = purchase.invoiceNumber;
                record.date = purchase.purchaseDate;
                record.createdAt = purchase.createdAt;
                records.append(record);
            }
            co_return records;
        });
    // An accepted purchase return changes the purchase list.
    sales::ReturnRefreshHooks returns = container.read(sales::returnRefreshHooksProvider).state();
    returns.purchases = [](state::ProviderContainer& target) { target.refresh(purchases::purchaseTransactionProvider); };
    container.read(sales::returnRefreshHooksProvider).setState(returns);
}

} // namespace orvella::app
