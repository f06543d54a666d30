/*
 * Loads the tax lists through the shared repository for whoever watches the providers; both ask
 * for the signed-in session first, and differ in the type they request and in how long the result
 * lives.
 */
#include "tax/logic/tax_providers.h"

#include "core/crud/client_session_provider.h"
#include "tax/logic/tax_repo.h"

namespace orvella::tax {

const state::FutureProvider<QList<VatModel>> taxProvider{
    [](state::Ref& ref) -> QCoro::Task<QList<VatModel>> {
        co_return co_await taxRepo().fetchAllTaxes(crud::requireClientSession(ref), QString());
    },
    state::Lifetime::KeepAlive};

const state::FutureProvider<QList<VatModel>> singleTaxProvider{
    [](state::Ref& ref) -> QCoro::Task<QList<VatModel>> {
        co_return co_await taxRepo().fetchAllTaxes(crud::requireClientSession(ref), QStringLiteral("single"));
    },
    state::Lifetime::AutoDispose};

} // namespace orvella::tax
