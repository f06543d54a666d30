#include "catalogue/logic/variation_repo.h"

#include "core/crud/request_body.h"
#include "core/crud/write_report.h"
#include "core/crud/record_fetch.h"
#include "core/crud/session_http.h"
#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/record_write_texts.h"
#include "core/state/provider_container.h"

namespace orvella::catalogue {

VariationRepo::VariationRepo(ClientSession& session)
    : m_session(&session)
{
}

QCoro::Task<VariationListModel> VariationRepo::fetchAllVariations()
{
    auto fetched = crud::http::fetchModel<VariationListModel>(
        m_session, QStringLiteral("/variations"), QStringLiteral("Failed to fetch variation list. Status: "));
    co_return co_await fetched;
}

QCoro::Task<void> VariationRepo::createVariation(std::shared_ptr<crud::WriteFeedback> feedback,
    state::ProviderContainer& container, QString name, QString status, QString values)
{
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Create, QStringLiteral("Variation"), false);
    const QString body = crud::jsonTextObject({ { QStringLiteral("name"), name },
        { QStringLiteral("values"), values }, { QStringLiteral("status"), status } });
    ClientSession* session = m_session;
    {
        auto awaited53 = crud::runReportedWrite(
            std::move(feedback),
            [session, body] { return crud::http::postJson(session, QStringLiteral("/variations"), body); }, texts,
            [&container] { container.invalidate(variationListProvider); });
        co_await awaited53;
    }
}

QCoro::Task<void> VariationRepo::updateVariation(std::shared_ptr<crud::WriteFeedback> feedback, qint64 id,
    QString name, state::ProviderContainer& container, QString status, QString values)
{
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Update, QStringLiteral("Variation"), false);
    const QString body = crud::jsonTextObject(
        { { QStringLiteral("_method"), QStringLiteral("put") }, { QStringLiteral("name"), name },
            { QStringLiteral("values"), values }, { QStringLiteral("status"), status } });
    const QString path = QStringLiteral("/variations/") + QString::number(id);
    ClientSession* session = m_session;
    {
        auto awaited54 = crud::runReportedWrite(
            std::move(feedback), [session, path, body] { return crud::http::postJson(session, path, body); }, texts,
            [&container] { container.invalidate(variationListProvider); });
        co_await awaited54;
    }
}

QCoro::Task<bool> VariationRepo::deleteVariation(
    std::shared_ptr<crud::WriteFeedback> feedback, qint64 id, state::ProviderContainer& container)
{
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Delete, QStringLiteral("Variation"), false);
    const QString path = QStringLiteral("/variations/") + QString::number(id);
    ClientSession* session = m_session;
    auto awaited55 = crud::runReportedWrite(
        std::move(feedback), [session, path] { return crud::http::remove(session, path); }, texts,
        [&container] { container.invalidate(variationListProvider); });
    co_return co_await awaited55;
}

} // namespace orvella::catalogue
