#pragma once

#include "core/json/json_number.h"
#include "tax/logic/vat_model.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace orvella::sales {

// One line of the sale cart. Amounts keep the kind they came with (a price of 100 stays an
// integer, 100.0 a real), so that the totals and the request texts come out as the server's
// own numbers would.
struct SaleCartModel {
    qint64 productId = 0;
    qint64 stockId = 0; // the batch sold; 0 when the product has none
    QString batchNo; // empty when none
    std::optional<QString> productType; // "single", "variant" or "combo"
    std::optional<QString> productCode;
    std::optional<QString> hsnCode; // the product's manufacturer (HSN code) text
    std::optional<QString> productName;
    std::optional<JsonNumber> unitPrice;
    JsonNumber quantity; // may be fractional
    std::optional<JsonNumber> availableStock; // the ceiling of the stock checks
    std::optional<JsonNumber> lineDiscount; // per unit
    QString discountType = QStringLiteral("Flat");
    std::optional<tax::VatModel> vat; // empty or a rate of 0: no tax
    std::optional<QString> vatType; // "inclusive" or "exclusive"

    // A combo product (its type, in lower case, holds "combo") is never held to stock.
    bool isCombo() const;

    friend bool operator==(const SaleCartModel&, const SaleCartModel&) = default;
};

} // namespace orvella::sales
