#include "catalogue/logic/variation_repo.h"

#include "catalogue/logic/catalogue_providers.h"
#include "catalogue/logic/list_record_writes.h"
#include "catalogue/logic/record_write_texts.h"
#include "core/crud/record_fetch.h"
#include "core/crud/request_body.h"
#include "core/crud/session_http.h"
#include "core/crud/write_report.h"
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
    auto writing = list_writes::postJson(m_session, std::move(feedback), QStringLiteral("/variations"), body,
        texts, container, variationListProvider);
    co_await writing;
}

QCoro::Task<void> VariationRepo::updateVariation(std::shared_ptr<crud::WriteFeedback> feedback, qint64 id,
    QString name, state::ProviderContainer& container, QString status, QString values)
{
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Update, QStringLiteral("Variation"), false);
    const QString body = crud::jsonTextObject(
        { { QStringLiteral("_method"), QStringLiteral("put") }, { QStringLiteral("name"), name },
            { QStringLiteral("values"), values }, { QStringLiteral("status"), status } });
    const QString path = QStringLiteral("/variations/") + QString::number(id);
    auto writing = list_writes::postJson(
        m_session, std::move(feedback), path, body, texts, container, variationListProvider);
    co_await writing;
}

QCoro::Task<bool> VariationRepo::deleteVariation(
    std::shared_ptr<crud::WriteFeedback> feedback, qint64 id, state::ProviderContainer& container)
{
    const crud::WriteTexts texts = recordWriteTexts(crud::WriteKind::Delete, QStringLiteral("Variation"), false);
    const QString path = QStringLiteral("/variations/") + QString::number(id);
    auto removing = list_writes::remove(
        m_session, std::move(feedback), path, std::nullopt, texts, container, variationListProvider);
    co_return co_await removing;
}

} // namespace orvella::catalogue
