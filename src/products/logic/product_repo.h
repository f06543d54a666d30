#pragma once

#include "core/crud/loading_overlay_port.h"
#include "core/crud/write_feedback.h"
#include "core/net/url_query.h"
#include "core/runtime/core_fwd.h"
#include "products/logic/create_product_model.h"
#include "core/net/http_response.h"
#include "products/logic/product.h"
#include "products/logic/product_answer.h"
#include "products/logic/product_list_response.h"
#include "products/logic/stock_batch_update.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orvella::products {

// Products and their stock batches on the server. It holds nothing between calls: make one for
// each use. Paths are under APIConfig::url(); reads go through the read client (a 401 returns to
// sign-in). overlay is the global loading overlay (may be null: nothing is shown then).
class ProductRepo final {
public:
    ProductRepo(ClientSession& session, crud::LoadingOverlayPort* overlay);

    // GET "/products", every product the point of sale can sell (decodeAllProducts). Another
    // status than 200 throws ApiError "Failed to fetch Products (<status>)"; a body that is not
    // JSON, or a "data" that is not a list, throws its JsonError.
    QCoro::Task<QList<Product>> fetchAllProducts();

    // GET "/products" as the stock list reads it, strictly (ProductListResponse). Another status
    // throws ApiError "Failed to fetch products (<status>)".
    QCoro::Task<ProductListResponse> fetchProducts();

    // An answer of GET "/products" decoded once for both readings (decodeProductAnswer): the
    // last answer itself when the body's bytes are the same as its. The response is used up.
    static std::shared_ptr<const ProductAnswer> answerOf(
        HttpResponse response, const std::shared_ptr<const ProductAnswer>& last);
    // The readings of an answer as fetchAllProducts and fetchProducts give them, throwing as they
    // do.
    static QList<Product> allProductsOf(const ProductAnswer& answer);
    static ProductListResponse productListOf(const ProductAnswer& answer);

    // GET "/products/<id>": the product under "data", reporting in the overlay. A refusal shows
    // its "message" (or "Failed to fetch details"); every failure then shows "Error: " and its
    // text, which is also the message of the ApiError thrown ("Error: Exception: Not found").
    QCoro::Task<Product> fetchProductDetails(QString id);

    // The multipart save of a product of any kind (productFormFields, the picture as the file
    // part "productPicture"): POST "/products", or "/products/<id>" with "_method" = "put" for
    // an update. Shows "Creating Product..." or "Updating Product..." and reports the outcome in
    // the overlay; 200 and 201 are a success. Never throws.
    QCoro::Task<bool> createProduct(CreateProductModel model);
    QCoro::Task<bool> updateProduct(CreateProductModel model);

    // GET "/product/generate-code": the answer's "data" as text on 200; nothing on any other
    // status or failure.
    QCoro::Task<std::optional<QString>> generateProductCode();

    // DELETE "/products/<id>" through the write client with the permission "products.delete".
    // The caller has shown "Deleting...."; the overlay is dismissed when the answer arrives. 200:
    // the snack bar "Product deleted successfully" and productProvider is refreshed. Otherwise a
    // red snack bar with the answer's "error", else its "message", else "Failed to delete
    // product" (a leading "Exception: " removed); an error shows "Error: " and its text. Never
    // throws; true when deleted.
    QCoro::Task<bool> deleteProduct(
        std::shared_ptr<crud::WriteFeedback> feedback, QString productId, state::ProviderContainer& container);

    // POST "/stocks" with {"stock_id": "<id>", "productStock": "<quantity>"} (both JSON
    // strings). 200 and 201 are a success; otherwise the answer's "message" (or "Unknown
    // error") as an error toast. An error shows "Error: " and its text.
    QCoro::Task<bool> addStock(QString stockId, QString quantity);

    // DELETE "/stocks/<id>" under the overlay status "Processing". 200 is a success; otherwise
    // the answer's "message" (or "Failed to delete") as an error toast.
    QCoro::Task<bool> deleteStock(QString stockId);

    // POST "/stocks/<id>", multipart, "_method" = "put" and the line's fields that have a value
    // (stockBatchFields), under "Updating Product...". 200: the answer's "message" (or "Product
    // update successfully!") as a success toast; otherwise its "message" (or "Failed to update
    // product"), or "Failed to update product. Status: <status>" for an answer that is not JSON.
    QCoro::Task<bool> updateVariation(StockBatchUpdate line, QString stockId);

    // The batch update's fields in order.
    static FormFields stockBatchFields(const StockBatchUpdate& line);

    // The stock writes above go straight through the platform client with their own headers.
    // A 401 there hands the session the expiry notice and sign-out, as the write client does.

private:
    QCoro::Task<bool> submitProductData(CreateProductModel model, bool update);
    void showNotice(bool success, const QString& text) const;

    ClientSession* m_session;
    crud::LoadingOverlayPort* m_overlay;
};

} // namespace orvella::products
