#pragma once

#include "catalogue/logic/record_write_texts.h"
#include "core/crud/request_body.h"
#include "core/crud/session_http.h"
#include "core/crud/write_feedback.h"
#include "core/crud/write_report.h"
#include "core/runtime/core_fwd.h"
#include "core/state/future_provider.h"
#include "core/state/provider_container.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

// The writes of a record of one of the catalogue lists (racks, shelves, variations): each is
// reported as its texts say (crud::runReportedWrite) and, once it succeeds, invalidates the list
// so that its next read fetches it again. Each completes with whether it succeeded.
namespace orvella::catalogue::list_writes {

// POST json (a JSON object's text) to path.
template <class List>
QCoro::Task<bool> postJson(ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback,
    QString path, QString json, crud::WriteTexts texts, state::ProviderContainer& container,
    const state::FutureProvider<List>& list)
{
    return crud::runReportedWrite(
        std::move(feedback), [session, path, json] { return crud::http::postJson(session, path, json); },
        std::move(texts), [&container, &list] { container.invalidate(list); });
}

// The multipart POST of fields to path, under permission.
template <class List>
QCoro::Task<bool> upload(ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback, QString path,
    FormFields fields, QString permission, crud::WriteTexts texts, state::ProviderContainer& container,
    const state::FutureProvider<List>& list)
{
    return crud::runReportedWrite(
        std::move(feedback),
        [session, path, fields, permission] { return crud::http::upload(session, path, fields, permission); },
        std::move(texts), [&container, &list] { container.invalidate(list); });
}

// DELETE path, under permission when one is given.
template <class List>
QCoro::Task<bool> remove(ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback, QString path,
    std::optional<QString> permission, crud::WriteTexts texts, state::ProviderContainer& container,
    const state::FutureProvider<List>& list)
{
    return crud::runReportedWrite(
        std::move(feedback),
        [session, path, permission] { return crud::http::remove(session, path, permission); },
        std::move(texts), [&container, &list] { container.invalidate(list); });
}

// A list whose records are JSON objects of text members (shelves, variations): created by a
// POST to path, updated by a POST of "_method": "put" and the members to path/<id>, deleted by
// a DELETE of path/<id>; no write names a permission, and each reports for noun
// (recordWriteTexts).
template <class List> struct JsonList {
    QString path; // "/shelfs"
    QString noun; // "Shelf"
    const state::FutureProvider<List>& list;
};

template <class List>
QCoro::Task<bool> createJson(ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback,
    const JsonList<List>& kind, const FormFields& members, state::ProviderContainer& container)
{
    return postJson(session, std::move(feedback), kind.path, crud::jsonTextObject(members),
        recordWriteTexts(crud::WriteKind::Create, kind.noun, false), container, kind.list);
}

template <class List>
QCoro::Task<bool> updateJson(ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback,
    const JsonList<List>& kind, qint64 id, const FormFields& members, state::ProviderContainer& container)
{
    FormFields body { { QStringLiteral("_method"), QStringLiteral("put") } };
    body.append(members);
    return postJson(session, std::move(feedback), kind.path + QLatin1Char('/') + QString::number(id),
        crud::jsonTextObject(body), recordWriteTexts(crud::WriteKind::Update, kind.noun, false), container,
        kind.list);
}

template <class List>
QCoro::Task<bool> removeJson(ClientSession* session, std::shared_ptr<crud::WriteFeedback> feedback,
    const JsonList<List>& kind, qint64 id, state::ProviderContainer& container)
{
    return remove(session, std::move(feedback), kind.path + QLatin1Char('/') + QString::number(id),
        std::nullopt, recordWriteTexts(crud::WriteKind::Delete, kind.noun, false), container, kind.list);
}

} // namespace orvella::catalogue::list_writes
