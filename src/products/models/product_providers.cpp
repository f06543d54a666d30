/*
 * Each function builds a repository from the client session and the loading overlay found through
 * ref, awaits a single fetch and returns its result; an exception thrown by the fetch passes on to
 * whoever awaits the task.
 */
#include "products/models/product_providers.h"

#include "core/crud/client_session_provider.h"
#include "products/models/product_repo.h"
#include "products/models/product_setting_repo.h"

namespace orvella::products {

QCoro::Task<QList<Product>> computeProducts(state::Ref& ref)
{
    // repo is a local of the coroutine, so it stays alive in the coroutine's frame until the
    // awaited fetch is done.
    ProductRepo repo(crud::requireClientSession(ref), crud::loadingOverlay(ref));
    auto fetch = repo.fetchAllProducts();
    co_return co_await fetch;
}

QCoro::Task<ProductListResponse> computeProductList(state::Ref& ref)
{
    ProductRepo repo(crud::requireClientSession(ref), crud::loadingOverlay(ref));
    auto fetch = repo.fetchProducts();
    co_return co_await fetch;
}

QCoro::Task<Product> computeProductDetails(state::Ref& ref, const QString& id)
{
    ProductRepo repo(crud::requireClientSession(ref), crud::loadingOverlay(ref));
    auto fetch = repo.fetchProductDetails(id);
    co_return co_await fetch;
}

QCoro::Task<GetProductSettingModel> computeProductSetting(state::Ref& ref)
{
    ProductSettingRepo repo(crud::requireClientSession(ref), crud::loadingOverlay(ref));
    auto fetch = repo.fetchProductSetting();
    co_return co_await fetch;
}

} // namespace orvella::products
