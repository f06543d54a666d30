/*
 * Defines the session's purchase cart provider; the cart is built without reading any other
 * provider.
 */
#include "purchases/logic/purchase_cart_provider.h"

namespace orvella::purchases {

const state::NotifierProvider<CartNotifierPurchase> cartNotifierPurchaseNew {
    [](state::Ref&) { return std::make_unique<CartNotifierPurchase>(); }, state::Lifetime::KeepAlive,
    state::Scope::Session
};

} // namespace orvella::purchases
