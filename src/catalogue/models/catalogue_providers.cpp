/*
 * Computes the lists that the catalogue's providers hold. Each function builds its own repo on the
 * session obtained from ref, awaits a single fetch and returns the result; nothing is caught here,
 * so a failed fetch leaves through the returned task. ref is used only before the first
 * suspension.
 */
#include "catalogue/models/catalogue_providers.h"

#include "catalogue/common/client_session_provider.h"
#include "catalogue/models/brands_repo.h"
#include "catalogue/models/category_repo.h"
#include "catalogue/models/product_models_repo.h"
#include "catalogue/models/rack_repo.h"
#include "catalogue/models/shelf_repo.h"
#include "catalogue/models/units_repo.h"
#include "catalogue/models/variation_repo.h"
#include "catalogue/models/warehouse_repo.h"

namespace orvella::catalogue {

namespace {
// May be null, which WarehouseRepo takes to mean that nothing is shown.
LoadingOverlayPort* overlayOf(state::Ref& ref)
{
    return ref.read(loadingOverlayPortProvider).state();
}
} // namespace

QCoro::Task<QList<CategoryModel>> computeCategories(state::Ref& ref)
{
    // A local of the coroutine lives in its frame, so the repo is still there when the suspended
    // fetch goes on.
    CategoryRepo categoryRepo(requireClientSession(ref));
    co_return co_await categoryRepo.fetchAllCategory();
}

QCoro::Task<QList<Brand>> computeBrands(state::Ref& ref)
{
    BrandsRepo brandsRepo(requireClientSession(ref));
    co_return co_await brandsRepo.fetchAllBrands();
}

QCoro::Task<QList<Unit>> computeUnits(state::Ref& ref)
{
    UnitsRepo repo(requireClientSession(ref)); // a new one for each fetch
    co_return co_await repo.fetchAllUnits();
}

QCoro::Task<product_models::ProductModelsModel> computeModels(state::Ref& ref)
{
    // Product models and warehouses get the overlay port; the other six repos take the session
    // alone.
    ProductModelsRepo repo(requireClientSession(ref), overlayOf(ref));
    co_return co_await repo.fetchModelsList();
}

QCoro::Task<RackListModel> computeRacks(state::Ref& ref)
{
    RackRepo repo(requireClientSession(ref));
    co_return co_await repo.fetchAllRacks();
}

QCoro::Task<ShelfListModel> computeShelves(state::Ref& ref)
{
    ShelfRepo repo(requireClientSession(ref));
    co_return co_await repo.fetchAllShelves();
}

QCoro::Task<VariationListModel> computeVariations(state::Ref& ref)
{
    VariationRepo repo(requireClientSession(ref));
    co_return co_await repo.fetchAllVariations();
}

QCoro::Task<WarehouseListModel> computeWarehouses(state::Ref& ref)
{
    WarehouseRepo repo(requireClientSession(ref), overlayOf(ref));
    co_return co_await repo.fetchWareHouseList();
}

} // namespace orvella::catalogue
