#pragma once

#include <QLoggingCategory>

namespace orvella::products {

// The developer log of the product repositories ("orvella.products").
Q_DECLARE_LOGGING_CATEGORY(lcProducts)

} // namespace orvella::products
