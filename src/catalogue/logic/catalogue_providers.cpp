/*
 * Connects each catalogue list provider to the fetch of its repository: the provider runs its
 * compute function, which names a repository type and a fetch method and leaves the rest to
 * crud::readThrough. The repositories are included here and not in the header, because repository
 * sources such as those of brands and categories include that header for the provider they point
 * to.
 */
#include "catalogue/logic/catalogue_providers.h"

#include "catalogue/logic/brands_repo.h"
#include "catalogue/logic/category_repo.h"
#include "catalogue/logic/product_models_repo.h"
#include "catalogue/logic/rack_repo.h"
#include "catalogue/logic/shelf_repo.h"
#include "catalogue/logic/units_repo.h"
#include "catalogue/logic/variation_repo.h"
#include "catalogue/logic/warehouse_repo.h"
#include "core/crud/repo_read.h"

namespace orvella::catalogue {

QCoro::Task<QList<CategoryModel>> computeCategories(state::Ref& ref)
{
    return crud::readThrough<CategoryRepo>(ref, &CategoryRepo::fetchAllCategory);
}

QCoro::Task<QList<Brand>> computeBrands(state::Ref& ref)
{
    return crud::readThrough<BrandsRepo>(ref, &BrandsRepo::fetchAllBrands);
}

QCoro::Task<QList<Unit>> computeUnits(state::Ref& ref)
{
    return crud::readThrough<UnitsRepo>(ref, &UnitsRepo::fetchAllUnits);
}

// Yields the whole answer, not a bare list, so a watcher must handle data that is absent as well
// as empty.
QCoro::Task<product_models::ProductModelsModel> computeModels(state::Ref& ref)
{
    return crud::readThrough<ProductModelsRepo>(ref, &ProductModelsRepo::fetchModelsList);
}

QCoro::Task<RackListModel> computeRacks(state::Ref& ref)
{
    return crud::readThrough<RackRepo>(ref, &RackRepo::fetchAllRacks);
}

QCoro::Task<ShelfListModel> computeShelves(state::Ref& ref)
{
    return crud::readThrough<ShelfRepo>(ref, &ShelfRepo::fetchAllShelves);
}

QCoro::Task<VariationListModel> computeVariations(state::Ref& ref)
{
    return crud::readThrough<VariationRepo>(ref, &VariationRepo::fetchAllVariations);
}

QCoro::Task<WarehouseListModel> computeWarehouses(state::Ref& ref)
{
    return crud::readThrough<WarehouseRepo>(ref, &WarehouseRepo::fetchWareHouseList);
}

} // namespace orvella::catalogue
