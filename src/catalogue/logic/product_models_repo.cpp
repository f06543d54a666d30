/*
 * Fetches product models and sends their creates, updates and deletes, with progress and failures
 * going to an optional loading overlay. Each write builds its fields or path, wraps the overlay in
 * an OverlayOnlyFeedback and lets crud::runReportedWrite run the request with texts from
 * overlayTexts. addProductModel, editProductModel and deleteProductModel are thin entries that
 * forward to createModels, updateModels and deleteModel. Session and overlay are not owned and
 * must outlive a running task.
 */
#include "catalogue/logic/product_models_repo.h"

#include "core/crud/request_body.h"
#include "core/crud/write_report.h"
#include "core/crud/session_http.h"
#include "core/json/json_number.h"

#include <memory>

namespace orvella::catalogue {

namespace {

// The overlay alone, for writes that report there and leave the rest to the caller.
class OverlayOnlyFeedback final : public crud::WriteFeedback {
public:
    // The overlay is borrowed and may be null, so each forwarding method checks it first and a
    // write without an overlay runs unseen.
    explicit OverlayOnlyFeedback(crud::LoadingOverlayPort* overlay)
        : m_overlay(overlay)
    {
    }
    void showBusy(const QString& status) override
    {
        if (m_overlay)
            m_overlay->showBusy(status);
    }
    void dismissBusy() override
    {
        if (m_overlay)
            m_overlay->dismissBusy();
    }
    void showOverlayNotice(bool success, const QString& text) override
    {
        if (m_overlay)
            m_overlay->showOverlayNotice(success, text);
    }
    // Snack bars are turned into overlay notices. Tone has to shrink to a success flag, so every
    // tone other than Error is shown as a success.
    void showSnackBar(const QString& text, Tone tone) override
    {
        showOverlayNotice(tone != Tone::Error, text);
    }
    // Does nothing because leaving the page is the caller's decision, made from the returned bool.
    void closePage() override { }

private:
    crud::LoadingOverlayPort* m_overlay;
};

// Common to the three writes: success stays silent, since the caller announces it, and failures
// are directed to the overlay. fallback is the text for an unknown error.
crud::WriteTexts overlayTexts(crud::WriteKind kind, const QString& busy, const QString& fallback)
{
    crud::WriteTexts texts;
    texts.kind = kind;
    texts.busy = busy;
    texts.silentSuccess = true;
    texts.failuresInOverlay = true;
    texts.failurePrefix = QString();
    texts.unknownError = fallback;
    texts.errorPrefix = QStringLiteral("Error: ");
    return texts;
}

// Text that is not a number gives an absent id; a number still has to pass through crud::pathId to
// become the integer used in a path.
std::optional<qint64> parseId(const QString& text)
{
    const auto number = JsonNumber::parse(text);
    if (!number)
        return std::nullopt;
    return crud::pathId(number);
}

// An id of 12 gives "/product-models/12". An absent id counts as 0 and gives "/product-models/0",
// so the request is still sent and the server decides the outcome.
QString idPath(const std::optional<qint64>& id)
{
    return QStringLiteral("/product-models/") + QString::number(id.value_or(0));
}

} // namespace

ProductModelsRepo::ProductModelsRepo(ClientSession& session, crud::LoadingOverlayPort* overlay)
    : m_session(&session)
    , m_overlay(overlay)
{
}

QCoro::Task<product_models::ProductModelsModel> ProductModelsRepo::fetchModelsList()
{
    // The lambda drops its result on purpose: it runs the reading inside fetchWithOverlay, so a
    // body that fromJson rejects fails there, where the overlay is at hand. The body is read again
    // below for the value returned.
    auto awaited33 = crud::http::fetchWithOverlay(m_session, m_overlay, QStringLiteral("/product-models"),
        QStringLiteral("Failed to fetch models"),
        [](const Json& b) { product_models::ProductModelsModel::fromJson(b); });
    const Json body = co_await awaited33;
    co_return product_models::ProductModelsModel::fromJson(body);
}

QCoro::Task<bool> ProductModelsRepo::addProductModel(QString name, QString status)
{
    // The id stays absent because createModels does not send one.
    auto awaited34 = createModels({ std::move(name), std::move(status), std::nullopt });
    co_return co_await awaited34;
}

QCoro::Task<bool> ProductModelsRepo::createModels(product_models::CreateModelsModel model)
{
    const FormFields fields { { QStringLiteral("name"), model.name },
        { QStringLiteral("status"), model.status } };
    // A local copy lets the lambda capture the session pointer instead of this, so the request
    // does not reach back into the repository.
    ClientSession* session = m_session;
    auto awaited35 = crud::runReportedWrite(
        std::make_shared<OverlayOnlyFeedback>(m_overlay),
        [session, fields] {
            return crud::http::plainMultipart(session, QStringLiteral("/product-models"), fields);
        },
        overlayTexts(crud::WriteKind::Create, QStringLiteral("Creating Models..."),
            QStringLiteral("Failed to create Model")));
    co_return co_await awaited35;
}

QCoro::Task<bool> ProductModelsRepo::editProductModel(QString idText, QString name, QString status)
{
    auto awaited36 = updateModels({ std::move(name), std::move(status), parseId(idText) });
    co_return co_await awaited36;
}

QCoro::Task<bool> ProductModelsRepo::updateModels(product_models::CreateModelsModel model)
{
    // The update is sent as a multipart form, so the intended method travels as the "_method"
    // field; the id goes in the path, not in the form.
    const FormFields fields { { QStringLiteral("name"), model.name },
        { QStringLiteral("status"), model.status }, { QStringLiteral("_method"), QStringLiteral("put") } };
    const QString path = idPath(model.id);
    ClientSession* session = m_session;
    auto awaited37 = crud::runReportedWrite(
        std::make_shared<OverlayOnlyFeedback>(m_overlay),
        [session, path, fields] { return crud::http::plainMultipart(session, path, fields); },
        overlayTexts(
            crud::WriteKind::Update, QStringLiteral("Updating Model..."), QStringLiteral("Failed to update")));
    co_return co_await awaited37;
}

QCoro::Task<bool> ProductModelsRepo::deleteProductModel(QString idText)
{
    auto awaited38 = deleteModel(std::move(idText));
    co_return co_await awaited38;
}

QCoro::Task<bool> ProductModelsRepo::deleteModel(QString idText)
{
    const QString path = idPath(parseId(idText));
    ClientSession* session = m_session;
    auto awaited39 = crud::runReportedWrite(
        std::make_shared<OverlayOnlyFeedback>(m_overlay),
        [session, path] { return crud::http::plainDelete(session, path); },
        overlayTexts(crud::WriteKind::Delete, QStringLiteral("Processing"), QStringLiteral("Failed to delete")));
    co_return co_await awaited39;
}

} // namespace orvella::catalogue
