#pragma once

#include "core/net/url_query.h"

#include <QString>

namespace orvella::products::settings {

struct Modules;

// The settings the drawer sends back: "1" or "0" per switch, and the four date settings, which
// have no switch and go back as the server last sent them ("0" when it sent none).
struct UpdateProductSettingModel {
    QString showProductCode = QStringLiteral("0");
    QString showProductStock = QStringLiteral("0");
    QString showProductSalePrice = QStringLiteral("0");
    QString showProductDealerPrice = QStringLiteral("0");
    QString showProductWholesalePrice = QStringLiteral("0");
    QString showProductUnit = QStringLiteral("0");
    QString showProductBrand = QStringLiteral("0");
    QString showProductCategory = QStringLiteral("0");
    QString showProductManufacturer = QStringLiteral("0");
    QString showProductImage = QStringLiteral("0");
    QString showExpireDate = QStringLiteral("0");
    QString showAlertQty = QStringLiteral("0");
    QString showVatId = QStringLiteral("0");
    QString showVatType = QStringLiteral("0");
    QString showExclusivePrice = QStringLiteral("0");
    QString showInclusivePrice = QStringLiteral("0");
    QString showProfitPercent = QStringLiteral("0");
    QString showBatchNo = QStringLiteral("0");
    QString showMfgDate = QStringLiteral("0");
    QString showModelNo = QStringLiteral("0");
    QString showProductTypeSingle = QStringLiteral("0");
    QString showProductTypeVariant = QStringLiteral("0");
    QString showAction = QStringLiteral("0");
    QString defaultExpiredDate = QStringLiteral("0");
    QString defaultMfgDate = QStringLiteral("0");
    QString expireDateType = QStringLiteral("0");
    QString mfgDateType = QStringLiteral("0");
    QString showProductTypeCombo = QStringLiteral("0");
    QString showWarehouse = QStringLiteral("0");
    QString showRack = QStringLiteral("0");
    QString showShelf = QStringLiteral("0");
    QString showGuarantee = QStringLiteral("0");
    QString showWarranty = QStringLiteral("0");

    // The four date settings as the fetched settings hold them; those they lack stay "0".
    void keepDateSettings(const Modules* fetched);

    // The 34 multipart fields in the order the server takes them, "show_product_name" = "1"
    // first.
    FormFields toFields() const;
};

} // namespace orvella::products::settings
