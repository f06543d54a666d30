/*
 * Reads the settings answer from JSON, writes it back and answers questions about single flags.
 * Reading goes down from the answer to its data and then its modules, and writing takes the same
 * path. One table ties each flag's JSON key to its member and default; reading, writing and lookup
 * by key all go through it, so the three agree on the keys. The tests on the answer and the list
 * of offered product kinds build on that lookup.
 */
#include "products/logic/product_settings.h"

#include "core/json/strict.h"

#include <array>

namespace orvella::products::settings {

namespace {

constexpr char kModules[] = "Modules";
constexpr char kData[] = "Data";
constexpr char kAnswer[] = "GetProductSettingModel";

// One row per flag. The pointer to member lets a loop reach the field in whichever Modules it is
// given, and a non-null fallback is stored when the key is missing or null.
struct FlagField {
    const char* key;
    std::optional<QString> Modules::*member;
    const char* fallback; // null: absent
};

// The flags in their declared order.
const std::array<FlagField, 40>& flagFields()
{
    // Row positions matter: toJson picks rows 0, 13, 19 and 34 by number, so inserting or moving a
    // row means changing those too. The array size must match the rows, since a missing row would
    // leave a null key, which flag() cannot compare.
    static const std::array<FlagField, 40> fields { {
        { "show_product_name", &Modules::showProductName, nullptr },
        { "show_product_code", &Modules::showProductCode, nullptr },
        { "show_product_stock", &Modules::showProductStock, nullptr },
        { "show_product_sale_price", &Modules::showProductSalePrice, nullptr },
        { "show_product_dealer_price", &Modules::showProductDealerPrice, nullptr },
        { "show_product_wholesale_price", &Modules::showProductWholesalePrice, nullptr },
        { "show_product_unit", &Modules::showProductUnit, nullptr },
        { "show_product_brand", &Modules::showProductBrand, nullptr },
        { "show_product_category", &Modules::showProductCategory, nullptr },
        { "show_product_manufacturer", &Modules::showProductManufacturer, nullptr },
        { "show_product_image", &Modules::showProductImage, nullptr },
        { "show_expire_date", &Modules::showExpireDate, nullptr },
        { "show_alert_qty", &Modules::showAlertQty, nullptr },
        { "show_vat_id", &Modules::showVatId, "1" },
        { "show_vat_type", &Modules::showVatType, "1" },
        { "show_exclusive_price", &Modules::showExclusivePrice, nullptr },
        { "show_inclusive_price", &Modules::showInclusivePrice, nullptr },
        { "show_profit_percent", &Modules::showProfitPercent, nullptr },
        { "show_batch_no", &Modules::showBatchNo, nullptr },
        { "variant_name", &Modules::variantName, nullptr },
        { "show_mfg_date", &Modules::showMfgDate, nullptr },
        { "show_model_no", &Modules::showModelNo, nullptr },
        { "default_sale_price", &Modules::defaultSalePrice, nullptr },
        { "default_wholesale_price", &Modules::defaultWholesalePrice, nullptr },
        { "default_dealer_price", &Modules::defaultDealerPrice, nullptr },
        { "show_product_type_single", &Modules::showProductTypeSingle, nullptr },
        { "show_product_type_variant", &Modules::showProductTypeVariant, nullptr },
        { "show_action", &Modules::showAction, nullptr },
        { "default_expired_date", &Modules::defaultExpiredDate, nullptr },
        { "default_mfg_date", &Modules::defaultMfgDate, nullptr },
        { "expire_date_type", &Modules::expireDateType, nullptr },
        { "mfg_date_type", &Modules::mfgDateType, nullptr },
        { "show_product_batch_no", &Modules::showProductBatchNo, nullptr },
        { "show_product_expire_date", &Modules::showProductExpireDate, nullptr },
        { "show_warehouse", &Modules::showWarehouse, nullptr },
        { "show_product_type_combo", &Modules::showProductTypeCombo, "1" },
        { "show_rack", &Modules::showRack, "1" },
        { "show_shelf", &Modules::showShelf, "1" },
        { "show_guarantee", &Modules::showGuarantee, "1" },
        { "show_warranty", &Modules::showWarranty, "1" },
    } };
    return fields;
}

Json write(const std::optional<QString>& text)
{
    return text ? Json(fromQString(*text)) : Json(nullptr);
}

} // namespace

Modules Modules::fromJson(JsonView json)
{
    strict::requireObject(json, kModules);
    Modules modules;
    for (const FlagField& field : flagFields()) {
        auto value = strict::text(json, field.key, kModules);
        // Only an absent text takes the fallback; an empty text or "0" is kept. For {"show_rack":
        // null} the member becomes "1", and toJson then writes "1" rather than null.
        if (!value && field.fallback)
            value = QString::fromLatin1(field.fallback);
        // Member access binds tighter than .*, so this reads modules.*(field.member).
        modules.*field.member = std::move(value);
    }
    return modules;
}

Json Modules::toJson() const
{
    const auto& fields = flagFields();
    const auto put = [this](Json& out, const FlagField& field) { out[field.key] = write(this->*field.member); };
    Json out = Json::object();
    put(out, fields[0]);
    put(out, fields[19]); // "variant_name"
    // Starts at 1 because row 0 is already written. The rows go out as 0, 19, 1 to 13, 34, 14 to
    // 18, 20 to 33 and 35 to 39, each once.
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (i == 19 || i == 34) // "variant_name" went second, "show_warehouse" goes after "show_vat_id"
            continue;
        put(out, fields[i]);
        if (i == 13)
            put(out, fields[34]);
    }
    return out;
}

// Compares whole keys, case included, row by row. An empty result can mean an unknown key as well
// as a known flag without a value, so a misspelt key goes unnoticed.
std::optional<QString> Modules::flag(std::string_view key) const
{
    for (const FlagField& field : flagFields()) {
        if (key == field.key)
            return this->*field.member;
    }
    return std::nullopt;
}

Data Data::fromJson(JsonView json)
{
    strict::requireObject(json, kData);
    Data data;
    const JsonView modules = strict::object(json, "modules", kData);
    // Absent modules stay absent, while an empty object gives a Modules whose seven flags with a
    // fallback are "1".
    if (!modules.isAbsent())
        data.modules = Modules::fromJson(modules);
    data.createdAt = strict::text(json, "created_at", kData);
    data.updatedAt = strict::text(json, "updated_at", kData);
    return data;
}

Json Data::toJson() const
{
    Json out = Json::object();
    if (modules)
        out["modules"] = modules->toJson();
    out["created_at"] = write(createdAt);
    out["updated_at"] = write(updatedAt);
    return out;
}

GetProductSettingModel GetProductSettingModel::fromJson(JsonView json)
{
    strict::requireObject(json, kAnswer);
    GetProductSettingModel answer;
    answer.message = strict::text(json, "message", kAnswer);
    const JsonView data = strict::object(json, "data", kAnswer);
    if (!data.isAbsent())
        answer.data = Data::fromJson(data);
    return answer;
}

Json GetProductSettingModel::toJson() const
{
    Json out = Json::object();
    if (message)
        out["message"] = fromQString(*message);
    if (data)
        out["data"] = data->toJson();
    return out;
}

// Points into this answer, so the result must not outlive it or be used after data is replaced.
const Modules* GetProductSettingModel::modules() const
{
    return data && data->modules ? &*data->modules : nullptr;
}

std::optional<QString> GetProductSettingModel::flag(std::string_view key) const
{
    const Modules* flags = modules();
    return flags ? flags->flag(key) : std::nullopt;
}

// An optional without a value equals no text, so an absent flag gives false.
bool GetProductSettingModel::isOne(std::string_view key) const
{
    return flag(key) == QLatin1String("1");
}

// By the same comparison an absent flag gives true here; for an empty text, too, isOne is false
// and isNotZero true.
bool GetProductSettingModel::isNotZero(std::string_view key) const
{
    return flag(key) != QLatin1String("0");
}

QList<ProductType> offeredProductTypes(const GetProductSettingModel& settings)
{
    QList<ProductType> types;
    if (settings.isOne("show_product_type_single"))
        types.append(ProductType::single);
    if (settings.isOne("show_product_type_variant"))
        types.append(ProductType::variant);
    // This flag falls back to "1" when modules lack the key, so empty modules offer combo alone,
    // while an answer without modules offers single alone.
    if (settings.isOne("show_product_type_combo"))
        types.append(ProductType::combo);
    // Keeps the result from being empty, so callers can count on a first entry.
    if (types.isEmpty())
        types.append(ProductType::single);
    return types;
}

} // namespace orvella::products::settings
