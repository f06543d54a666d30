/*
 * Fetches the products answer and shares one request among callers arriving in the same turn of
 * the event loop. The first caller creates a Flight, sends the request and publishes the outcome;
 * later ones find the flight in m_joinable, wait for done() and read the same answer or failure.
 */
#include "products/logic/product_answer_source.h"

#include "core/crud/session_http.h"
#include "core/net/http_response.h"
#include "products/logic/product_repo.h"

#include <QCoroSignal>
#include <QPointer>
#include <QTimer>

namespace orvella::products {

const state::NotifierProvider<ProductAnswerSource> productAnswerSource { [](state::Ref&) {
    return std::make_unique<ProductAnswerSource>();
} };

// One request and what came of it, for every fetch that shares it.
struct ProductAnswerSource::Flight final : QObject {
    Q_OBJECT
public:
    bool landed = false;
    std::shared_ptr<const ProductAnswer> answer;
    std::exception_ptr failure;
Q_SIGNALS:
    void done();
};

ProductAnswerSource::ProductAnswerSource() = default;
ProductAnswerSource::~ProductAnswerSource() = default;

QCoro::Task<std::shared_ptr<const ProductAnswer>> ProductAnswerSource::fetch(ClientSession& session)
{
    const std::shared_ptr<Flight> joined = m_joinable;
    if (joined) {
        // done() is emitted once, so waiting on a flight that has already landed would never end.
        if (!joined->landed) {
            auto landing = qCoro(joined.get(), &Flight::done);
            co_await std::move(landing);
        }
        if (joined->failure)
            std::rethrow_exception(joined->failure);
        // A copy: co_return moves from a member it is given, and every fetch of the flight
        // needs the answer.
        std::shared_ptr<const ProductAnswer> answer = joined->answer;
        co_return answer;
    }
    const auto flight = std::make_shared<Flight>();
    m_joinable = flight;
    // Closes the flight to joiners on the next turn, even with the request still out. The
    // comparison spares a newer flight that has taken its place.
    QTimer::singleShot(0, this, [this, weak = std::weak_ptr<Flight>(flight)] {
        if (m_joinable == weak.lock())
            m_joinable.reset();
    });
    // The source may be destroyed during the co_await, so members are touched afterwards only
    // while self is non-null.
    QPointer<ProductAnswerSource> self(this);
    try {
        auto request = crud::http::get(&session, QStringLiteral("/products"));
        HttpResponse response = co_await std::move(request);
        flight->answer = ProductRepo::answerOf(std::move(response), self ? m_last : nullptr);
        if (self && flight->answer->statusCode == 200)
            m_last = flight->answer;
    } catch (...) {
        // Kept rather than thrown here, so that done() is still emitted and the waiting fetches
        // fail too instead of hanging.
        flight->failure = std::current_exception();
    }
    flight->landed = true;
    // Cleared before done(), which may resume waiters inside the emit: one that fetches again then
    // sends a new request.
    if (self && m_joinable == flight)
        m_joinable.reset();
    Q_EMIT flight->done();
    if (flight->failure)
        std::rethrow_exception(flight->failure);
    std::shared_ptr<const ProductAnswer> answer = flight->answer;
    co_return answer;
}

void ProductAnswerSource::handOver(std::shared_ptr<const ProductAnswer> answer)
{
    m_handedOver = std::move(answer);
}

std::shared_ptr<const ProductAnswer> ProductAnswerSource::takeHandedOver()
{
    // Emptied by the take, so a handed-over answer serves one computation.
    return std::exchange(m_handedOver, nullptr);
}

} // namespace orvella::products

#include "product_answer_source.moc"
