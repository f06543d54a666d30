/*
 * Supplies the computations behind the product providers. The two lists await a shared
 * ProductAnswer from productAnswerSource and each takes its own reading of it, while the details
 * and the settings go through their repositories.
 */
#include "products/logic/product_providers.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/repo_read.h"
#include "products/logic/product_answer_source.h"
#include "products/logic/product_repo.h"
#include "products/logic/product_setting_repo.h"

namespace orvella::products {

QCoro::Task<QList<Product>> computeProducts(state::Ref& ref)
{
    ProductAnswerSource& source = ref.read(productAnswerSource);
    // Taking empties the slot, so this computation uses the handed-over answer without a request
    // and the next one asks the server again.
    const std::shared_ptr<const ProductAnswer> handedOver = source.takeHandedOver();
    if (handedOver)
        co_return ProductRepo::allProductsOf(*handedOver);
    auto fetch = source.fetch(crud::requireClientSession(ref));
    const std::shared_ptr<const ProductAnswer> answer = co_await fetch;
    co_return ProductRepo::allProductsOf(*answer);
}

QCoro::Task<ProductListResponse> computeProductList(state::Ref& ref)
{
    // Joins the request of computeProducts when both run in one turn; a handed-over answer is not
    // looked at here, so this list then sends its own.
    auto fetch = ref.read(productAnswerSource).fetch(crud::requireClientSession(ref));
    const std::shared_ptr<const ProductAnswer> answer = co_await fetch;
    co_return ProductRepo::productListOf(*answer);
}

QCoro::Task<Product> computeProductDetails(state::Ref& ref, const QString& id)
{
    return crud::readThrough<ProductRepo>(ref, &ProductRepo::fetchProductDetails, id);
}

QCoro::Task<GetProductSettingModel> computeProductSetting(state::Ref& ref)
{
    return crud::readThrough<ProductSettingRepo>(ref, &ProductSettingRepo::fetchProductSetting);
}

} // namespace orvella::products
