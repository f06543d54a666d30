#pragma once

#include "catalogue/logic/brand.h"
#include "catalogue/logic/category_model.h"
#include "catalogue/logic/product_model_data.h"
#include "catalogue/logic/rack_data.h"
#include "catalogue/logic/shelf_data.h"
#include "catalogue/logic/unit.h"
#include "catalogue/logic/variation_data.h"

#include <optional>

class QWidget;

namespace orvella::state {
class ProviderContainer;
}

// The catalogue pages, made for a navigator: push the page and, in pick mode, await its
// result (navigation::resultAs<CategoryModel>(co_await navigator->push(page))). The container
// must hold the session (crud::clientSessionProvider) and may hold the loading overlay
// (crud::loadingOverlayPortProvider); it outlives the pages.
namespace orvella::catalogue {

// List pages. manageMode true: tapping a card does nothing (categories, brands, units,
// models); false (pick mode): a tap closes the page with the tapped record as its result. Rack
// and shelf lists close with the tapped record in both modes; the variation list has one mode.
QWidget* makeCategoryListScreen(
    state::ProviderContainer& container, bool manageMode, QWidget* parent = nullptr);
QWidget* makeBrandsListScreen(
    state::ProviderContainer& container, bool manageMode, QWidget* parent = nullptr);
QWidget* makeUnitListScreen(state::ProviderContainer& container, bool manageMode, QWidget* parent = nullptr);
QWidget* makeProductModelListScreen(
    state::ProviderContainer& container, bool manageMode, QWidget* parent = nullptr);
QWidget* makeProductRackListScreen(
    state::ProviderContainer& container, bool manageMode, QWidget* parent = nullptr);
QWidget* makeProductShelfListScreen(
    state::ProviderContainer& container, bool manageMode, QWidget* parent = nullptr);
QWidget* makeProductVariationListScreen(state::ProviderContainer& container, QWidget* parent = nullptr);

// Form pages: add without a record, edit with one. They close themselves after a save.
QWidget* makeCategoryFormScreen(
    state::ProviderContainer& container, std::optional<CategoryModel> record, QWidget* parent = nullptr);
QWidget* makeBrandFormScreen(
    state::ProviderContainer& container, std::optional<Brand> record, QWidget* parent = nullptr);
QWidget* makeUnitFormScreen(
    state::ProviderContainer& container, std::optional<Unit> record, QWidget* parent = nullptr);
QWidget* makeProductModelFormScreen(state::ProviderContainer& container,
    std::optional<product_models::Data> record, QWidget* parent = nullptr);
QWidget* makeRackFormScreen(
    state::ProviderContainer& container, std::optional<RackData> record, QWidget* parent = nullptr);
QWidget* makeShelfFormScreen(
    state::ProviderContainer& container, std::optional<ShelfData> record, QWidget* parent = nullptr);
QWidget* makeVariationFormScreen(
    state::ProviderContainer& container, std::optional<VariationData> record, QWidget* parent = nullptr);

} // namespace orvella::catalogue
