/*
 * Creates the session's cart and hands it a copy of the business record, or nothing when that
 * record is not loaded or reading it throws. The cart works without it and then rounds by "none".
 */
#include "sales/logic/cart_provider.h"

#include "core/session/business_info_provider.h"
#include "core/state/ref.h"

namespace orvella::sales {

namespace {

std::optional<BusinessInformationModel> currentBusiness(state::Ref& ref)
{
    try {
        const auto& business = ref.read(businessInfoProvider);
        // Null while no record is available, which falls through to the empty result below.
        if (const BusinessInformationModel* value = business.valueOrNull())
            return *value;
    } catch (const std::exception&) {
        // No session yet: the cart starts without the business's rounding option.
    }
    return std::nullopt;
}

} // namespace

const state::NotifierProvider<CartNotifier> cartNotifier {
    [](state::Ref& ref) { return std::make_unique<CartNotifier>(currentBusiness(ref)); },
    state::Lifetime::KeepAlive, state::Scope::Session
};

} // namespace orvella::sales
