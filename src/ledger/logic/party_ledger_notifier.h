#pragma once

#include "core/state/notifier_family.h"
#include "core/state/state_notifier.h"
#include "ledger/logic/party_ledger_filter_param.h"
#include "ledger/logic/party_ledger_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvella::ledger {

// The state of one ledger.
struct LedgerState
{
    QList<PartyLedgerModel> transactions; // the rows loaded so far, page after page
    bool isLoading = true; // the first page is being loaded
    bool isLoadMoreRunning = false; // a further page is being loaded
    int page = 1; // the last page loaded (0 while the first page loads)
    bool hasMoreData = true;
    QString range;
    // Why the first page failed; none while it loads or once it has loaded.
    std::optional<QString> error;
    // Which first-page load the rows belong to: a reload starts a new one, so a watcher tells a
    // page appended to its rows from rows that replaced them.
    quint64 generation = 0;

    LedgerState copyWith(std::optional<QList<PartyLedgerModel>> transactions = std::nullopt,
                         std::optional<bool> isLoading = std::nullopt,
                         std::optional<bool> isLoadMoreRunning = std::nullopt, std::optional<int> page = std::nullopt,
                         std::optional<bool> hasMoreData = std::nullopt) const;
};

// The rows of one party and range, loaded page by page. The first page is asked for when the
// notifier is made. Every load has a generation: a reload (loadInitialData, updateFilter)
// starts a new one, and an answer of an older one is dropped, so a next page that answers
// after a reload never lands on the fresh rows. An answer that reaches a notifier already
// deleted is dropped too.
class PartyLedgerNotifier final : public state::StateNotifier<LedgerState>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyLedgerNotifier)
public:
    // Fetches one page: (range string, page number, party id).
    using PageFetch = std::function<QCoro::Task<PartyLedgerResponse>(QString, int, QString)>;

    PartyLedgerNotifier(QString range, QString partyId, PageFetch fetch, QObject* parent = nullptr);

    const QString& partyId() const noexcept { return m_partyId; }

    // Loads page 1 in place of the rows held (they stay on show while it loads; a failure
    // drops them and holds the error). Never throws.
    QCoro::Task<void> loadInitialData();
    // Loads the next page and appends it, unless one is loading, the first page is loading or
    // no page is left. Never throws.
    QCoro::Task<void> loadMore();
    // Switches to another range and loads its first page; the same range changes nothing.
    void updateFilter(const QString& range);

private:
    QString m_partyId;
    PageFetch m_fetch;
    quint64 m_generation = 0;
};

// One ledger per party and range; dropped when no screen watches it. Its pages come from
// PartyLedgerRepo over the container's client session. Branch data: a switch of branch drops
// every ledger.
extern const state::NotifierProviderFamily<PartyLedgerNotifier, PartyLedgerFilterParam> partyLedgerProvider;

} // namespace orvella::ledger
