/*
 * Holds the rows of one ledger and loads them page by page in coroutines that publish their
 * results through update(). The constructor and updateFilter start loadInitialData, which replaces
 * the rows with page 1, and loadMore appends the page after the last one held. Both note the
 * generation before they wait and compare it afterwards, so only an answer to the current load
 * touches the state. The provider at the end supplies the fetch function that ties the notifier to
 * the repository.
 */
#include "ledger/logic/party_ledger_notifier.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/json/json_error.h"
#include "core/net/api_error.h"
#include "ledger/logic/ledger_log.h"
#include "ledger/logic/party_ledger_repo.h"

#include <QPointer>

#include <exception>
#include <utility>

namespace orvella::ledger {

namespace {

// The text a failed page shows: the error's own message, without a kind before it.
QString failureText(const std::exception& error)
{
    if (const auto* api = dynamic_cast<const ApiError*>(&error))
        return api->message();
    if (const auto* json = dynamic_cast<const JsonError*>(&error))
        return json->message();
    return crud::errorText(error);
}

} // namespace

// Copies the whole state and overwrites just what is given, so range, error and generation carry
// over. An empty optional means "keep", not "clear": copyWith(std::nullopt, false) ends the
// loading flag and leaves the rows alone.
LedgerState LedgerState::copyWith(std::optional<QList<PartyLedgerModel>> rows, std::optional<bool> loading,
                                  std::optional<bool> loadingMore, std::optional<int> pageNumber,
                                  std::optional<bool> more) const
{
    LedgerState next = *this;
    if (rows)
        next.transactions = std::move(*rows);
    if (loading)
        next.isLoading = *loading;
    if (loadingMore)
        next.isLoadMoreRunning = *loadingMore;
    if (pageNumber)
        next.page = *pageNumber;
    if (more)
        next.hasMoreData = *more;
    return next;
}

// The LedgerState initialiser is positional and follows the order of the struct's fields, so a
// field added or moved there has to be matched here and in updateFilter.
PartyLedgerNotifier::PartyLedgerNotifier(QString range, QString partyId, PageFetch fetch, QObject* parent)
    : StateNotifier<LedgerState>(LedgerState{{}, true, false, 1, true, std::move(range), std::nullopt, 0}, parent)
    , m_partyId(std::move(partyId))
    , m_fetch(std::move(fetch))
{
    // A QCoro task starts running at once and goes on after its handle is dropped, so the load
    // needs no owner.
    [[maybe_unused]] auto running = loadInitialData();
}

QCoro::Task<void> PartyLedgerNotifier::loadInitialData()
{
    // Raising the counter first makes the loads already under way stale before the new one asks
    // for anything.
    const quint64 generation = ++m_generation;
    update([generation](LedgerState& s) {
        s.isLoading = true;
        s.isLoadMoreRunning = false; // a next page still under way belongs to the rows replaced
        // Success sets this to 1. A failure leaves it at 0 with hasMoreData false, which keeps
        // loadMore shut until a reload.
        s.page = 0;
        s.hasMoreData = true;
        s.error.reset();
        s.generation = generation;
    });
    // The notifier may be deleted during the wait, so what the coroutine uses is copied into its
    // own frame and the notifier is reached only through this pointer, which then reads null.
    QPointer<PartyLedgerNotifier> self = this;
    const QString range = state().range;
    const QString partyId = m_partyId;
    PageFetch fetch = m_fetch;
    try {
        auto awaited = fetch(range, 1, partyId);
        PartyLedgerResponse answer = co_await awaited;
        // The null check has to come first, as the generation is a member. If a reload raised it
        // from 1 to 2 during the wait, the answer to load 1 is dropped here.
        if (!self || self->m_generation != generation)
            co_return;
        self->update([&answer](LedgerState& s) {
            s.transactions = std::move(answer.data);
            s.isLoading = false;
            s.page = 1;
            s.hasMoreData = answer.currentPage < answer.lastPage;
        });
    } catch (const std::exception& error) {
        // Logged before the stale check, so the failure of an outdated load still reaches the log
        // though not the state.
        const QString text = failureText(error);
        qCWarning(lcLedger).noquote() << "Error loading ledger:" << text;
        if (!self || self->m_generation != generation)
            co_return;
        // The rows of the load before are no longer the ledger: they go, so that neither the
        // table, the balance nor an export presents them as current.
        self->update([&text](LedgerState& s) {
            s.transactions.clear();
            s.isLoading = false;
            s.hasMoreData = false;
            s.error = text;
        });
    }
}

QCoro::Task<void> PartyLedgerNotifier::loadMore()
{
    const LedgerState& now = state();
    // While the first page loads there is nothing to continue from.
    if (now.isLoadMoreRunning || !now.hasMoreData || now.isLoading)
        co_return;
    // Read but not raised: a further page belongs to the same load as the rows it extends.
    const quint64 generation = m_generation;
    const int next = now.page + 1;
    // Set before the wait, so a second call in the meantime returns at the guard above and the
    // same page is not appended twice.
    update([](LedgerState& s) { s.isLoadMoreRunning = true; });
    QPointer<PartyLedgerNotifier> self = this;
    const QString range = now.range;
    const QString partyId = m_partyId;
    PageFetch fetch = m_fetch;
    try {
        auto awaited = fetch(range, next, partyId);
        PartyLedgerResponse answer = co_await awaited;
        if (!self || self->m_generation != generation)
            co_return;
        // Appended in place: the rows held are never copied, so a page costs the same however
        // many came before it.
        self->update([&answer, next](LedgerState& s) {
            s.transactions.append(std::move(answer.data));
            s.page = next;
            s.isLoadMoreRunning = false;
            s.hasMoreData = answer.currentPage < answer.lastPage;
        });
    } catch (const std::exception& error) {
        qCWarning(lcLedger).noquote() << "Error loading more ledger:" << crud::errorText(error);
        if (!self || self->m_generation != generation)
            co_return;
        // The page number and hasMoreData stay as they were, so the next call asks for the same
        // page again: with page 2 held and page 3 failed, it asks for 3. The rows stay, and the
        // error field is left for first-page failures.
        self->update([](LedgerState& s) { s.isLoadMoreRunning = false; });
    }
}

void PartyLedgerNotifier::updateFilter(const QString& range)
{
    if (range == state().range)
        return;
    // Unlike a plain reload, this empties the rows at once, so rows of the old range do not stand
    // under the new one. The range has to be in the state before loadInitialData, which reads it
    // from there.
    setState(LedgerState{{}, true, false, 0, true, range, std::nullopt, m_generation});
    [[maybe_unused]] auto running = loadInitialData();
}

const state::NotifierProviderFamily<PartyLedgerNotifier, PartyLedgerFilterParam> partyLedgerProvider{
    [](state::Ref& ref, const PartyLedgerFilterParam& key) {
        // Captured by address below, so the session has to outlive the fetches made with it.
        ClientSession* session = &crud::requireClientSession(ref);
        PartyLedgerNotifier::PageFetch fetch = [session](QString range, int page, QString partyId) {
            // getPartyLedger is a member coroutine and refers to its object for as long as it
            // runs. A plain local would be gone at its first wait; a static one is not.
            static const PartyLedgerRepo repo;
            return repo.getPartyLedger(*session, std::move(range), page, std::move(partyId));
        };
        return std::make_unique<PartyLedgerNotifier>(key.range.value_or(QString()), key.partyId, std::move(fetch));
    },
    state::Lifetime::AutoDispose, state::Scope::Branch};

} // namespace orvella::ledger
