#pragma once

#include "products/logic/product.h"
#include "products/logic/product_list_response.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace orvella::products {

// One answer of GET "/products", decoded once for every list that reads it (the point of sale,
// the product list, the stock screens, labels, purchases and combos): its two readings share the
// same records. Made once and never changed afterwards, it travels as a shared pointer; every
// QList taken from it shares its records too.
struct ProductAnswer {
    int statusCode = 0;
    QByteArray digest; // SHA-1 of a 200 answer's body: the same bytes are the same answer
    QString loggedBody; // the start of another status's body, for the developer log

    // The lenient reading (decodeAllProducts' rules), or what it threw.
    QList<Product> products;
    std::exception_ptr productsFailure;
    // The stock list's strict reading (ProductListResponse), or what it threw. Where the lenient
    // reading kept every element, its products are that reading's own.
    std::optional<ProductListResponse> stockList;
    std::exception_ptr stockListFailure;
};

// Decodes a 200 answer's body for both readings with one parse. The body is let go of once
// parsed (before the records are read), so pass it in with std::move.
std::shared_ptr<const ProductAnswer> decodeProductAnswer(QByteArray body, QByteArray digest);

} // namespace orvella::products
