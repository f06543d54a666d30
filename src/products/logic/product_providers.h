#pragma once

#include "core/state/future_provider.h"
#include "products/logic/product.h"
#include "products/logic/product_list_response.h"
#include "products/logic/product_settings.h"

#include <QList>
#include <QString>

// The product lists and settings as screens watch them. Each fetch uses the session of
// crud::clientSessionProvider and reports (where its repository does) in the overlay of
// crud::loadingOverlayPortProvider. All are kept for the run once read; while one loads again it
// keeps its previous value (AsyncValue::isRefreshing), and a failed load keeps it too. The
// products, the stock list and the product details are the active branch's (Scope::Branch).
namespace orvella::products {

QCoro::Task<QList<Product>> computeProducts(state::Ref& ref);
QCoro::Task<ProductListResponse> computeProductList(state::Ref& ref);
QCoro::Task<Product> computeProductDetails(state::Ref& ref, const QString& id);
QCoro::Task<GetProductSettingModel> computeProductSetting(state::Ref& ref);

// Both lists below read the answers of productAnswerSource: the two readings of one answer share
// its records, lists refreshed together send one request, and an answer with the bytes of the
// last one is not decoded again (the list keeps the records, and the same data, it had).
//
// Every product (ProductRepo::allProductsOf): the point of sale, the product list, purchases,
// combos, labels and the stock screens.
inline const state::FutureProvider<QList<Product>> productProvider { computeProducts, state::Lifetime::KeepAlive,
    state::Scope::Branch };
// The stock list answer with the total stock value (ProductRepo::productListOf).
inline const state::FutureProvider<ProductListResponse> productListProvider { computeProductList,
    state::Lifetime::KeepAlive, state::Scope::Branch };
// One product by its id as decimal text (ProductRepo::fetchProductDetails), one entry per id
// held for the run: container.watch(fetchProductDetails(QStringLiteral("12")), ...).
inline const state::FutureProviderFamily<Product, QString> fetchProductDetails { computeProductDetails,
    state::Lifetime::KeepAlive, state::Scope::Branch };
// The product field settings (ProductSettingRepo::fetchProductSetting).
inline const state::FutureProvider<GetProductSettingModel> fetchSettingProvider { computeProductSetting };

} // namespace orvella::products
