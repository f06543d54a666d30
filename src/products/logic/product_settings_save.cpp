/*
 * Saves the switches of the settings drawer in one coroutine: check the product kinds, send the
 * request, then show a notice and have the settings read again.
 */
#include "products/logic/product_settings_save.h"

#include "core/crud/client_session_provider.h"
#include "core/state/provider_container.h"
#include "products/logic/product_providers.h"
#include "products/logic/product_setting_repo.h"

namespace orvella::products::settings {

// fetched is used only before the wait, while container is used after it and must outlive the
// task.
QCoro::Task<SettingsSaveResult> saveProductSettings(
    state::ProviderContainer& container, ProductSettingSwitches switches, const Modules* fetched)
{
    crud::LoadingOverlayPort* overlay = crud::loadingOverlay(container);
    if (!switches.anyProductTypeOn()) {
        if (overlay)
            overlay->showOverlayNotice(false, QStringLiteral("Please enable at least one: Single, Variant or Combo"));
        co_return SettingsSaveResult::NoProductType;
    }
    // Taken before the request: the fetched flags may be replaced while it runs.
    const UpdateProductSettingModel model = switches.toUpdateModel(fetched);
    ProductSettingRepo repo(crud::requireClientSession(container), overlay);
    auto request = repo.updateProductSetting(model);
    const bool saved = co_await request;
    // Looked up again because the overlay seen before the wait may have changed meanwhile. Without
    // an overlay the save still runs, only without these notices.
    overlay = crud::loadingOverlay(container);
    if (!saved) {
        if (overlay)
            overlay->showOverlayNotice(false, QStringLiteral("Please Try Again!"));
        co_return SettingsSaveResult::Failed;
    }
    if (overlay)
        overlay->showOverlayNotice(true, QStringLiteral("Update Successfully"));
    // Reached only after a successful save; a failed one keeps the settings already held.
    container.refresh(fetchSettingProvider);
    co_return SettingsSaveResult::Saved;
}

} // namespace orvella::products::settings
