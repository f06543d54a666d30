#pragma once

#include "core/records/due_collection.h"
#include "core/runtime/core_fwd.h"
#include "core/state/async_value.h"
#include "core/state/watch_handle.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace orvella::ledger {

// What the ledger screens take from features they do not own; the composition root fills them
// in. While the due collections are not given, the list counts as empty (a "Payment" reference
// then finds nothing); without refreshDashboard a period change refreshes nothing else.
struct LedgerScreenHooks
{
    // Every due collection of the business: watch calls changed on every change while context
    // lives; read gives the list as it stands.
    std::function<state::WatchHandle(const QObject* context, std::function<void()> changed)> watchDueCollections;
    std::function<state::AsyncValue<QList<dues::DueCollection>>()> dueCollections;
    // Makes the home overview figures of a period key fetch anew, without reading them.
    std::function<void(const QString& periodKey)> refreshDashboard;
};

// One party's ledger, paged, with its period, references and exports; push it as a page.
QWidget* makePartyLedger(AppContext& context, const QString& partyId, const QString& partyName,
                         LedgerScreenHooks hooks = {}, QWidget* parent = nullptr);

// The ledger party list: plain ("/ledger", Home) or as the customer or supplier ledger report
// (partyKind "customer" or "supplier"), with its report PDF.
QWidget* makeLedgerPartyList(AppContext& context, bool isReport = false, const QString& partyKind = {},
                             LedgerScreenHooks hooks = {}, QWidget* parent = nullptr);
// The reports menu's "Customer Ledger" and "Supplier Ledger".
inline QWidget* makeCustomerLedger(AppContext& context, LedgerScreenHooks hooks = {})
{
    return makeLedgerPartyList(context, true, QStringLiteral("customer"), std::move(hooks));
}
inline QWidget* makeSupplierLedger(AppContext& context, LedgerScreenHooks hooks = {})
{
    return makeLedgerPartyList(context, true, QStringLiteral("supplier"), std::move(hooks));
}

} // namespace orvella::ledger
