#include "catalogue/logic/catalogue_providers.h"

#include "core/crud/client_session_provider.h"
#include "catalogue/logic/brands_repo.h"
#include "catalogue/logic/category_repo.h"
#include "catalogue/logic/product_models_repo.h"
#include "catalogue/logic/rack_repo.h"
#include "catalogue/logic/shelf_repo.h"
#include "catalogue/logic/units_repo.h"
#include "catalogue/logic/variation_repo.h"
#include "catalogue/logic/warehouse_repo.h"

namespace orvella::catalogue {

QCoro::Task<QList<CategoryModel>> computeCategories(state::Ref& ref)
{
    CategoryRepo categoryRepo(crud::requireClientSession(ref));
    auto awaited18 = categoryRepo.fetchAllCategory();
    co_return co_await awaited18;
}

QCoro::Task<QList<Brand>> computeBrands(state::Ref& ref)
{
    BrandsRepo brandsRepo(crud::requireClientSession(ref));
    auto awaited19 = brandsRepo.fetchAllBrands();
    co_return co_await awaited19;
}

QCoro::Task<QList<Unit>> computeUnits(state::Ref& ref)
{
    UnitsRepo repo(crud::requireClientSession(ref)); // a new one for each fetch
    auto awaited20 = repo.fetchAllUnits();
    co_return co_await awaited20;
}

QCoro::Task<product_models::ProductModelsModel> computeModels(state::Ref& ref)
{
    ProductModelsRepo repo(crud::requireClientSession(ref), crud::loadingOverlay(ref));
    auto awaited21 = repo.fetchModelsList();
    co_return co_await awaited21;
}

QCoro::Task<RackListModel> computeRacks(state::Ref& ref)
{
    RackRepo repo(crud::requireClientSession(ref));
    auto awaited22 = repo.fetchAllRacks();
    co_return co_await awaited22;
}

QCoro::Task<ShelfListModel> computeShelves(state::Ref& ref)
{
    ShelfRepo repo(crud::requireClientSession(ref));
    auto awaited23 = repo.fetchAllShelves();
    co_return co_await awaited23;
}

QCoro::Task<VariationListModel> computeVariations(state::Ref& ref)
{
    VariationRepo repo(crud::requireClientSession(ref));
    auto awaited24 = repo.fetchAllVariations();
    co_return co_await awaited24;
}

QCoro::Task<WarehouseListModel> computeWarehouses(state::Ref& ref)
{
    WarehouseRepo repo(crud::requireClientSession(ref), crud::loadingOverlay(ref));
    auto awaited25 = repo.fetchWareHouseList();
    co_return co_await awaited25;
}

} // namespace orvella::catalogue
