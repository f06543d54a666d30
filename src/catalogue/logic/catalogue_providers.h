#pragma once

#include "catalogue/logic/brand.h"
#include "catalogue/logic/category_model.h"
#include "catalogue/logic/list_answers.h"
#include "catalogue/logic/unit.h"
#include "core/state/future_provider.h"

#include <QList>

// The catalogue lists as screens watch them. Each calls its repository's fetch with the
// session of crud::clientSessionProvider (core/crud); the product-model and warehouse reads
// also report in the overlay of crud::loadingOverlayPortProvider. All are kept for the run except
// shelfListProvider, which is dropped when no screen watches it.
namespace orvella::catalogue {

QCoro::Task<QList<CategoryModel>> computeCategories(state::Ref& ref);
QCoro::Task<QList<Brand>> computeBrands(state::Ref& ref);
QCoro::Task<QList<Unit>> computeUnits(state::Ref& ref);
QCoro::Task<product_models::ProductModelsModel> computeModels(state::Ref& ref);
QCoro::Task<RackListModel> computeRacks(state::Ref& ref);
QCoro::Task<ShelfListModel> computeShelves(state::Ref& ref);
QCoro::Task<VariationListModel> computeVariations(state::Ref& ref);
QCoro::Task<WarehouseListModel> computeWarehouses(state::Ref& ref);

inline const state::FutureProvider<QList<CategoryModel>> categoryProvider { computeCategories };
inline const state::FutureProvider<QList<Brand>> brandsProvider { computeBrands };
inline const state::FutureProvider<QList<Unit>> unitsProvider { computeUnits };
inline const state::FutureProvider<product_models::ProductModelsModel> fetchModelListProvider {
    computeModels
};
inline const state::FutureProvider<RackListModel> rackListProvider { computeRacks };
inline const state::FutureProvider<ShelfListModel> shelfListProvider { computeShelves,
    state::Lifetime::AutoDispose };
inline const state::FutureProvider<VariationListModel> variationListProvider { computeVariations };
inline const state::FutureProvider<WarehouseListModel> fetchWarehouseListProvider { computeWarehouses };

} // namespace orvella::catalogue
