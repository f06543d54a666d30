/*
 * Keeps the on and off states of the product settings in an array that runs parallel to one fixed
 * table of rows. The table ties each row key to the flag it is read from, the rule for its
 * starting state and the model field it is sent in. States are filled from the fetched flags,
 * changed by key or index, and written out through the table as "1" or "0".
 */
#include "products/logic/product_setting_switches.h"

#include "products/logic/product_settings.h"

namespace orvella::products::settings {

namespace {

using StartsOn = ProductSettingSwitch::StartsOn;
using M = UpdateProductSettingModel;

// Gives the index shared by the table and the state array, or -1 for an unknown key. The match is
// exact, case included.
int rowOf(QStringView rowKey)
{
    const auto& rows = productSettingSwitches();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rowKey == QLatin1String(rows[i].rowKey))
            return int(i);
    }
    return -1;
}

} // namespace

// The order is a contract: a row's position is also its index in m_on and its case number in
// productSettingLabel, so "Manufacturer" must stay at 8 for its label to fit. Adding or moving a
// row means changing that switch too, and the count with each added row.
const std::array<ProductSettingSwitch, kProductSettingSwitchCount>& productSettingSwitches()
{
    // Built once, on the first call, and shared by all later ones, so the returned reference stays
    // valid.
    static const std::array<ProductSettingSwitch, kProductSettingSwitchCount> rows { {
        { "Product Code", "show_product_code", StartsOn::WhenOne, &M::showProductCode },
        { "Product Stock", "show_product_stock", StartsOn::WhenOne, &M::showProductStock },
        { "Sale", "show_product_sale_price", StartsOn::WhenOne, &M::showProductSalePrice },
        { "Dealer", "show_product_dealer_price", StartsOn::WhenOne, &M::showProductDealerPrice },
        { "Wholesale Price", "show_product_wholesale_price", StartsOn::WhenOne, &M::showProductWholesalePrice },
        { "Unit", "show_product_unit", StartsOn::WhenOne, &M::showProductUnit },
        { "Brand", "show_product_brand", StartsOn::WhenOne, &M::showProductBrand },
        { "Category", "show_product_category", StartsOn::WhenOne, &M::showProductCategory },
        { "Manufacturer", "show_product_manufacturer", StartsOn::UnlessZero, &M::showProductManufacturer },
        { "Image", "show_product_image", StartsOn::WhenOne, &M::showProductImage },
        { "Show Expire Date", "show_expire_date", StartsOn::WhenOne, &M::showExpireDate },
        { "Low Stock Alert", "show_alert_qty", StartsOn::WhenOne, &M::showAlertQty },
        { "Vat Id", "show_vat_id", StartsOn::UnlessZero, &M::showVatId },
        { "Vat Type", "show_vat_type", StartsOn::UnlessZero, &M::showVatType },
        { "Exclusive Price", "show_exclusive_price", StartsOn::WhenOne, &M::showExclusivePrice },
        { "Inclusive Price", "show_inclusive_price", StartsOn::WhenOne, &M::showInclusivePrice },
        { "Profit Percent", "show_profit_percent", StartsOn::WhenOne, &M::showProfitPercent },
        { "Batch No", "show_batch_no", StartsOn::WhenOne, &M::showBatchNo },
        { "Show Manufacture Date", "show_mfg_date", StartsOn::WhenOne, &M::showMfgDate },
        { "Model", "show_model_no", StartsOn::WhenOne, &M::showModelNo },
        { "Show Single", "show_product_type_single", StartsOn::WhenOne, &M::showProductTypeSingle },
        { "Show Combo", "show_product_type_combo", StartsOn::WhenOne, &M::showProductTypeCombo },
        { "Show Variant", "show_product_type_variant", StartsOn::WhenOne, &M::showProductTypeVariant },
        { "Show Action", "show_action", StartsOn::WhenOne, &M::showAction },
        { "Warehouse", "show_warehouse", StartsOn::WhenOne, &M::showWarehouse },
        { "Rack", "show_rack", StartsOn::WhenOne, &M::showRack },
        { "Shelf", "show_shelf", StartsOn::WhenOne, &M::showShelf },
        { "Guarantee", "show_guarantee", StartsOn::WhenOne, &M::showGuarantee },
        { "Warranty", "show_warranty", StartsOn::WhenOne, &M::showWarranty },
    } };
    return rows;
}

ProductSettingSwitches ProductSettingSwitches::fromModules(const Modules* modules)
{
    ProductSettingSwitches switches;
    const auto& rows = productSettingSwitches();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Without modules each flag is treated as absent, so the starting rules below cover that
        // case as well.
        const std::optional<QString> flag = modules ? modules->flag(rows[i].flagKey) : std::nullopt;
        // An absent flag is unequal to both texts, which turns an UnlessZero row on and a WhenOne
        // row off. A flag of "2" does the same: "Vat Id" starts on, "Unit" starts off.
        switches.m_on[i] = rows[i].startsOn == StartsOn::UnlessZero ? flag != QLatin1String("0")
                                                                   : flag == QLatin1String("1");
    }
    if (modules) {
        // A price that is absent becomes an empty text.
        switches.defaultSalePrice = modules->defaultSalePrice.value_or(QString());
        switches.defaultWholesalePrice = modules->defaultWholesalePrice.value_or(QString());
        switches.defaultDealerPrice = modules->defaultDealerPrice.value_or(QString());
    }
    return switches;
}

bool ProductSettingSwitches::isOn(QStringView rowKey) const
{
    const int row = rowOf(rowKey);
    // The sign is tested before the cast, since -1 as a std::size_t would index far outside the
    // array.
    return row >= 0 && m_on[std::size_t(row)];
}

void ProductSettingSwitches::setOn(QStringView rowKey, bool on)
{
    const int row = rowOf(rowKey);
    // An unknown key is ignored without a sign, whereas the overload by index throws
    // std::out_of_range for a bad row.
    if (row >= 0)
        m_on[std::size_t(row)] = on;
}

QString ProductSettingSwitches::stringFromBool(QStringView rowKey) const
{
    return isOn(rowKey) ? QStringLiteral("1") : QStringLiteral("0");
}

bool ProductSettingSwitches::anyProductTypeOn() const
{
    // These keys must match the table letter for letter: a misspelt one would not fail but simply
    // count as off.
    return isOn(u"Show Single") || isOn(u"Show Variant") || isOn(u"Show Combo");
}

UpdateProductSettingModel ProductSettingSwitches::toUpdateModel(const Modules* fetched) const
{
    UpdateProductSettingModel model;
    const auto& rows = productSettingSwitches();
    // Each row is written, also those whose flag was absent when the states were loaded, so an off
    // switch is sent as "0" and not left out.
    for (std::size_t i = 0; i < rows.size(); ++i)
        model.*rows[i].field = m_on[i] ? QStringLiteral("1") : QStringLiteral("0");
    // The date settings have no row in the table, so they are carried over from what was fetched.
    model.keepDateSettings(fetched);
    return model;
}

} // namespace orvella::products::settings
