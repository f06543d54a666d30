#pragma once

#include "products/logic/create_product_model.h"
#include "products/logic/product.h"
#include "products/logic/product_type.h"
#include "products/logic/stock_data_model.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// The values of the add and edit product page, as plain texts and ids: how an edited product
// fills them, how the batch number follows the code, and the save request made from them. The
// page keeps its fields in widgets and hands them over as one AddProductState.
namespace orvella::products {

inline constexpr char kDefaultVatType[] = "exclusive";
inline constexpr char kDefaultDurationUnit[] = "Days";

struct AddProductState {
    ProductType productType = ProductType::single;

    QString productName;
    QString productCode;
    QString productManufacturer; // the field labelled "HSN Code"
    QString alertQuantity; // "Low Stock"

    // The chosen catalogue records: the id sent (absent when none is chosen) and the name shown.
    std::optional<QString> categoryId;
    QString categoryName;
    std::optional<QString> brandId;
    QString brandName;
    std::optional<QString> unitId;
    QString unitName;
    std::optional<QString> modelId;
    QString modelName;
    // Chosen from the dropdowns: only their ids matter here.
    std::optional<QString> rackId;
    std::optional<QString> shelfId;
    std::optional<QString> warehouseId; // the single product's batch
    std::optional<QString> vatId;

    std::optional<QString> currentPicture; // the stored picture's path, only shown
    QString vatType = QString::fromLatin1(kDefaultVatType);

    // The single product's batch.
    QString batchNumber;
    QString stock;
    QString purchaseExclusivePrice;
    QString purchaseInclusivePrice;
    QString profitMargin;
    QString salePrice; // "MRP"
    QString wholeSalePrice;
    QString dealerPrice;
    // The dates as sent (the stored texts, or a picked day's full text) and as shown.
    std::optional<QString> manufactureDate;
    std::optional<QString> expireDate;
    QString manufactureDateShown;
    QString expireDateShown;

    QString warrantyDuration;
    QString warrantyUnit = QString::fromLatin1(kDefaultDurationUnit);
    QString guaranteeDuration;
    QString guaranteeUnit = QString::fromLatin1(kDefaultDurationUnit);

    QList<StockDataModel> variantStocks; // a variant product's rows
    QStringList selectedVariationIds;
    QList<ComboProductModel> comboItems; // a combo product's components
    QString comboProfitMargin;
    QString comboSalePrice;

    // The edit pre-fill: every value from product and its first batch. Dates are shown in
    // locale's short numeric form; a stored date text that is no date is shown as it is.
    static AddProductState fromProduct(const Product& product, const QLocale& locale);
};

// The batch number of a single product for a code: "<code>-1", or empty for an empty code.
QString batchNumberForCode(const QString& code);

// A variant row of an edited product, from one of its batches (the purchase price split by the
// product's tax type and tax amount).
StockDataModel variantRowFromStock(const Stock& stock, const QString& vatType, double vatAmount);

// Why a save stops before anything is sent.
enum class SaveRefusal {
    None,
    EmptyName, // the name is empty or blanks only
    NoVariants, // a variant product without rows: "Please generate variations"
    NoComboItems, // a combo without components: "Please add products to combo"
};

struct ProductSaveAssembly {
    SaveRefusal refusal = SaveRefusal::None;
    CreateProductModel model; // valid when refusal is None
};

// The save request made from the page's values. edited: the product being edited (its id goes
// into the address, its first batch's id into the single product's row); picture: the picked
// picture's local path, if any.
ProductSaveAssembly assembleProduct(
    const AddProductState& state, const std::optional<Product>& edited, const std::optional<QString>& picture);

} // namespace orvella::products
