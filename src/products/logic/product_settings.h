#pragma once

#include "core/json/json.h"
#include "core/json/json_view.h"
#include "products/logic/product_type.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>

// The product field settings: which optional fields the product form shows and which kinds of
// product it offers, as flags "1" (shown) or "0" that the server keeps for the business.
namespace orvella::products::settings {

// The forty flags, each a text. Read strictly: a text is kept as sent, null or a missing key
// gives the default noted (absent unless said), and any other kind (the number 1, true) fails the
// whole answer.
struct Modules {
    std::optional<QString> showProductName; // "show_product_name"
    std::optional<QString> showProductCode; // "show_product_code"
    std::optional<QString> showProductStock; // "show_product_stock"
    std::optional<QString> showProductSalePrice; // "show_product_sale_price"
    std::optional<QString> showProductDealerPrice; // "show_product_dealer_price"
    std::optional<QString> showProductWholesalePrice; // "show_product_wholesale_price"
    std::optional<QString> showProductUnit; // "show_product_unit"
    std::optional<QString> showProductBrand; // "show_product_brand"
    std::optional<QString> showProductCategory; // "show_product_category"
    std::optional<QString> showProductManufacturer; // "show_product_manufacturer" (the "HSN Code")
    std::optional<QString> showProductImage; // "show_product_image"
    std::optional<QString> showExpireDate; // "show_expire_date"
    std::optional<QString> showAlertQty; // "show_alert_qty"
    std::optional<QString> showVatId; // "show_vat_id", default "1"
    std::optional<QString> showVatType; // "show_vat_type", default "1"
    std::optional<QString> showExclusivePrice; // "show_exclusive_price"
    std::optional<QString> showInclusivePrice; // "show_inclusive_price"
    std::optional<QString> showProfitPercent; // "show_profit_percent"
    std::optional<QString> showBatchNo; // "show_batch_no"
    std::optional<QString> variantName; // "variant_name"
    std::optional<QString> showMfgDate; // "show_mfg_date"
    std::optional<QString> showModelNo; // "show_model_no"
    std::optional<QString> defaultSalePrice; // "default_sale_price"
    std::optional<QString> defaultWholesalePrice; // "default_wholesale_price"
    std::optional<QString> defaultDealerPrice; // "default_dealer_price"
    std::optional<QString> showProductTypeSingle; // "show_product_type_single"
    std::optional<QString> showProductTypeVariant; // "show_product_type_variant"
    std::optional<QString> showAction; // "show_action"
    std::optional<QString> defaultExpiredDate; // "default_expired_date"
    std::optional<QString> defaultMfgDate; // "default_mfg_date"
    std::optional<QString> expireDateType; // "expire_date_type"
    std::optional<QString> mfgDateType; // "mfg_date_type"
    std::optional<QString> showProductBatchNo; // "show_product_batch_no"
    std::optional<QString> showProductExpireDate; // "show_product_expire_date"
    std::optional<QString> showWarehouse; // "show_warehouse"
    std::optional<QString> showProductTypeCombo; // "show_product_type_combo", default "1"
    std::optional<QString> showRack; // "show_rack", default "1"
    std::optional<QString> showShelf; // "show_shelf", default "1"
    std::optional<QString> showGuarantee; // "show_guarantee", default "1"
    std::optional<QString> showWarranty; // "show_warranty", default "1"

    static Modules fromJson(JsonView json);
    // All forty keys, nulls included, in the order above except that "variant_name" comes second
    // and "show_warehouse" right after "show_vat_id".
    Json toJson() const;

    // The flag under its JSON key ("show_rack"); absent for a key that is not a flag.
    std::optional<QString> flag(std::string_view key) const;

    friend bool operator==(const Modules&, const Modules&) = default;
};

struct Data {
    std::optional<Modules> modules; // "modules"
    std::optional<QString> createdAt; // "created_at"
    std::optional<QString> updatedAt; // "updated_at"

    static Data fromJson(JsonView json);
    // "modules" only when present, then "created_at" and "updated_at" (nulls included).
    Json toJson() const;

    friend bool operator==(const Data&, const Data&) = default;
};

// The answer of GET "/product-settings". Read strictly: "message" a text, "data" and its
// "modules" objects (null is absent); another kind fails the reading (JsonError).
struct GetProductSettingModel {
    std::optional<QString> message; // "message"
    std::optional<Data> data; // "data"

    static GetProductSettingModel fromJson(JsonView json);
    // "message" and then "data", each only when present.
    Json toJson() const;

    // The flags, or null when the answer has no "data" or no "modules".
    const Modules* modules() const;
    // One flag: absent when "data" or "modules" is absent (the defaults then do not apply).
    std::optional<QString> flag(std::string_view key) const;
    // The two tests the readers of a flag make: exactly "1"; anything but "0" (absent included).
    bool isOne(std::string_view key) const;
    bool isNotZero(std::string_view key) const;

    friend bool operator==(const GetProductSettingModel&, const GetProductSettingModel&) = default;
};

// The kinds the product form offers: those whose flags are "1", in the order single, variant,
// combo; single alone when none is.
QList<ProductType> offeredProductTypes(const GetProductSettingModel& settings);

} // namespace orvella::products::settings

namespace orvella::products {
using settings::GetProductSettingModel;
} // namespace orvella::products
