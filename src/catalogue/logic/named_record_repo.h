#pragma once

#include "core/crud/write_feedback.h"
#include "core/crud/session_http.h"
#include "catalogue/logic/named_record_writes.h"
#include "core/json/json_number.h"
#include "core/runtime/core_fwd.h"
#include "core/state/future_provider.h"
#include "core/state/provider_container.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace orvella::catalogue {

// What sets one name-only kind apart: its paths, field and texts, the prefix of the fetch's
// failure and the provider its writes refresh on success.
template <typename Record> struct NamedRecordKind {
    NamedRecordTexts texts;
    QString fetchFailure; // "Failed to fetch brands: "
    const state::FutureProvider<QList<Record>>* provider;
};

// The repository of the records that are a name only (categories, brands, units): GET the
// list under "data" of texts.path, POST, update and DELETE through named_writes. Holds only
// the session and the kind; everything a call needs is taken before it first waits, so a
// temporary repository may be awaited.
template <typename Record> class NamedRecordRepo {
public:
    NamedRecordRepo(ClientSession& session, const NamedRecordKind<Record>& kind)
        : m_session(&session)
        , m_kind(&kind)
    {
    }

    // The list under "data"; another status throws ApiError(fetchFailure + status), a body of
    // another shape throws JsonError.
    QCoro::Task<QList<Record>> fetchAll() const
    {
        auto awaited = crud::http::fetchDataList(m_session, m_kind->texts.path, m_kind->fetchFailure);
        const Json data = co_await awaited;
        QList<Record> list;
        for (const Json& element : data)
            list.append(Record::fromJson(element));
        co_return list;
    }

    QCoro::Task<void> add(
        std::shared_ptr<crud::WriteFeedback> feedback, QString name, state::ProviderContainer& container) const
    {
        return named_writes::create(
            m_session, std::move(feedback), m_kind->texts, std::move(name), refresher(container));
    }

    QCoro::Task<void> edit(std::shared_ptr<crud::WriteFeedback> feedback, std::optional<JsonNumber> id, QString name,
        state::ProviderContainer& container) const
    {
        return named_writes::update(
            m_session, std::move(feedback), m_kind->texts, id, std::move(name), refresher(container));
    }

    QCoro::Task<bool> remove(std::optional<JsonNumber> id, std::shared_ptr<crud::WriteFeedback> feedback) const
    {
        return named_writes::remove(m_session, std::move(feedback), m_kind->texts, id);
    }

private:
    std::function<void()> refresher(state::ProviderContainer& container) const
    {
        return [&container, provider = m_kind->provider] { container.refresh(*provider); };
    }

    ClientSession* m_session;
    const NamedRecordKind<Record>* m_kind;
};

} // namespace orvella::catalogue
