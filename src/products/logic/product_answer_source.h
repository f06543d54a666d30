#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/notifier.h"
#include "core/state/notifier_provider.h"
#include "products/logic/product_answer.h"

#include <QCoroTask>

#include <memory>

namespace orvella::products {

// Where the product lists get their answer of GET "/products", one per session. Every fetch
// sends its own request, except that the fetches asked for in one turn of the event loop (lists
// refreshed together) share one request. An answer with the bytes of the last one is not decoded
// again: the last decoded answer itself comes back, so the lists keep their records (and a screen
// can tell by the list's data that nothing changed).
class ProductAnswerSource final : public state::Notifier {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductAnswerSource)

public:
    ProductAnswerSource();
    ~ProductAnswerSource() override;

    // A transport failure throws as the read client does; another status than 200 comes back as
    // an answer with that status (each reading has its own message for it).
    QCoro::Task<std::shared_ptr<const ProductAnswer>> fetch(ClientSession& session);

    // An answer fetched outside productProvider (the point of sale's silent refresh) for its next
    // computation, which takes it instead of asking the server again: the lists then hold one set
    // of records, not the old one beside the new.
    void handOver(std::shared_ptr<const ProductAnswer> answer);
    std::shared_ptr<const ProductAnswer> takeHandedOver();

private:
    struct Flight;

    std::shared_ptr<Flight> m_joinable; // the fetch of this turn of the event loop
    std::shared_ptr<const ProductAnswer> m_last; // the last 200 answer
    std::shared_ptr<const ProductAnswer> m_handedOver;
};

extern const state::NotifierProvider<ProductAnswerSource> productAnswerSource;

} // namespace orvella::products
