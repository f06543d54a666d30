/*
 * Reads the product settings from the server and sends them back as a form. The read throws on
 * failure, while the save catches its errors and gives false after a notice on the overlay, if
 * there is one.
 */
#include "products/logic/product_setting_repo.h"

#include "core/crud/busy_overlay.h"
#include "core/crud/error_text.h"
#include "core/crud/session_http.h"
#include "core/json/json.h"
#include "core/json/strict.h"

namespace orvella::products {

ProductSettingRepo::ProductSettingRepo(ClientSession& session, crud::LoadingOverlayPort* overlay)
    : m_session(&session)
    , m_overlay(overlay)
{
}

QCoro::Task<GetProductSettingModel> ProductSettingRepo::fetchProductSetting()
{
    // Set by the reader below through a reference, so the request must be awaited before this goes
    // out of scope.
    std::optional<GetProductSettingModel> settings;
    auto request = crud::http::fetchWithOverlay(
        m_session, m_overlay, QStringLiteral("/product-settings"), QStringLiteral("Failed to Setting"),
        [&settings](const Json& body) { settings = GetProductSettingModel::fromJson(body); },
        QStringLiteral("Failed to fetch Setting"));
    co_await request;
    // Reached only if the await did not throw, which is what makes the dereference valid.
    GetProductSettingModel result = std::move(*settings);
    co_return result;
}

QCoro::Task<bool> ProductSettingRepo::updateProductSetting(settings::UpdateProductSettingModel model)
{
    crud::BusyOverlay busy(m_overlay, QStringLiteral("Updating"));
    QString failure;
    try {
        auto request = crud::http::plainMultipart(m_session, QStringLiteral("/product-settings"), model.toFields());
        const HttpResponse response = co_await request;
        busy.dismiss();
        if (response.statusCode == 200)
            co_return true;
        // A refusal that is not JSON throws here and is reported as an error below.
        const Json answer = parseJson(response.bodyBytes);
        const QString text = strict::text(answer, "message", "answer").value_or(QStringLiteral("Failed to update"));
        if (m_overlay)
            m_overlay->showOverlayNotice(false, text);
        co_return false;
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    // Needed for errors that came before the answer and so skipped the dismissal above.
    busy.dismiss();
    if (m_overlay)
        m_overlay->showOverlayNotice(false, crud::overlayErrorText(failure));
    co_return false;
}

} // namespace orvella::products
