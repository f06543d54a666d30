/*
 * Prepares the changed product settings for sending as form fields. The date settings can first be
 * taken over from the flags read earlier, and the whole model is then laid out as pairs of key and
 * text. Take the dates over before building the fields, because the fields hold the values of that
 * moment.
 */
#include "products/logic/update_product_setting_model.h"

#include "products/logic/product_settings.h"

namespace orvella::products::settings {

// Overwrites the four date members with the fetched values, so that a save carries them along
// instead of the model's own. With no fetched flags the model stays as it is.
void UpdateProductSettingModel::keepDateSettings(const Modules* fetched)
{
    if (!fetched)
        return;
    const auto keep = [](QString& into, const std::optional<QString>& value) {
        // Only an absent value leaves the member alone; an empty text is present and replaces it.
        // With a member "a", absent keeps "a" and "" clears it.
        if (value)
            into = *value;
    };
    keep(defaultExpiredDate, fetched->defaultExpiredDate);
    keep(defaultMfgDate, fetched->defaultMfgDate);
    keep(expireDateType, fetched->expireDateType);
    keep(mfgDateType, fetched->mfgDateType);
}

// Builds 34 fields, each sent even when its text is empty. Six keys that Modules reads have no
// field here: "variant_name", the three default prices, "show_product_batch_no" and
// "show_product_expire_date". A new switch needs its own row, as nothing ties this list to the
// table that Modules uses.
FormFields UpdateProductSettingModel::toFields() const
{
    // The product name is fixed at "1", so a save cannot turn it off, whatever was fetched.
    return {
        { QStringLiteral("show_product_name"), QStringLiteral("1") },
        { QStringLiteral("show_product_code"), showProductCode },
        { QStringLiteral("show_product_stock"), showProductStock },
        { QStringLiteral("show_product_sale_price"), showProductSalePrice },
        { QStringLiteral("show_product_dealer_price"), showProductDealerPrice },
        { QStringLiteral("show_product_wholesale_price"), showProductWholesalePrice },
        { QStringLiteral("show_product_unit"), showProductUnit },
        { QStringLiteral("show_product_brand"), showProductBrand },
        { QStringLiteral("show_product_category"), showProductCategory },
        { QStringLiteral("show_product_manufacturer"), showProductManufacturer },
        { QStringLiteral("show_product_image"), showProductImage },
        { QStringLiteral("show_expire_date"), showExpireDate },
        { QStringLiteral("show_alert_qty"), showAlertQty },
        { QStringLiteral("show_vat_id"), showVatId },
        { QStringLiteral("show_vat_type"), showVatType },
        { QStringLiteral("show_exclusive_price"), showExclusivePrice },
        { QStringLiteral("show_inclusive_price"), showInclusivePrice },
        { QStringLiteral("show_profit_percent"), showProfitPercent },
        { QStringLiteral("show_batch_no"), showBatchNo },
        { QStringLiteral("show_mfg_date"), showMfgDate },
        { QStringLiteral("show_model_no"), showModelNo },
        { QStringLiteral("show_product_type_single"), showProductTypeSingle },
        { QStringLiteral("show_product_type_variant"), showProductTypeVariant },
        { QStringLiteral("show_action"), showAction },
        { QStringLiteral("default_expired_date"), defaultExpiredDate },
        { QStringLiteral("default_mfg_date"), defaultMfgDate },
        { QStringLiteral("expire_date_type"), expireDateType },
        { QStringLiteral("mfg_date_type"), mfgDateType },
        { QStringLiteral("show_product_type_combo"), showProductTypeCombo },
        { QStringLiteral("show_warehouse"), showWarehouse },
        { QStringLiteral("show_rack"), showRack },
        { QStringLiteral("show_shelf"), showShelf },
        { QStringLiteral("show_guarantee"), showGuarantee },
        { QStringLiteral("show_warranty"), showWarranty },
    };
}

} // namespace orvella::products::settings
