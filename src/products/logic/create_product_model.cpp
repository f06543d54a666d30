/*
 * Flattens a product into an ordered list of named form texts. Plain texts pass through add, which
 * leaves out those that aren't to be sent, while nested parts are built as JSON and added as one
 * text field each. The product's id and picture are not among the fields, so they have to reach
 * the request by another route.
 */
#include "products/logic/create_product_model.h"

#include "core/json/json.h"

namespace orvella::products {

namespace {

void add(FormFields& fields, const char* key, const std::optional<QString>& value)
{
    // Reading the value relies on isSentText turning down an absent one.
    if (isSentText(value))
        fields.append({ QString::fromLatin1(key), *value });
}

QString compact(const Json& value)
{
    return toQString(toJsonText(value));
}

} // namespace

FormFields productFormFields(const CreateProductModel& model, bool update)
{
    FormFields fields;
    // Follows the argument and not model.isUpdate(), so the caller has to keep the two in
    // agreement.
    if (update)
        fields.append({ QStringLiteral("_method"), QStringLiteral("put") });
    add(fields, "productName", model.name);
    add(fields, "category_id", model.categoryId);
    add(fields, "unit_id", model.unitId);
    add(fields, "productCode", model.code);
    add(fields, "brand_id", model.brandId);
    add(fields, "model_id", model.modelId);
    add(fields, "rack_id", model.rackId);
    add(fields, "shelf_id", model.shelfId);
    add(fields, "alert_qty", model.alertQty);
    add(fields, "product_type", model.productType);
    add(fields, "vat_type", model.vatType);
    add(fields, "vat_id", model.vatId);
    add(fields, "vat_amount", model.vatAmount);
    add(fields, "productManufacturer", model.productManufacturer);
    add(fields, "productDiscount", model.productDiscount);

    if (!model.stocks.isEmpty()) {
        Json rows = Json::array();
        for (const StockDataModel& row : model.stocks)
            rows.push_back(row.toJson());
        fields.append({ QStringLiteral("stocks"), compact(rows) });
    }

    // Lower-cased for the comparisons only: "Combo" still gets its components, but product_type
    // above carries the text as given.
    const QString type = model.productType.toLower();
    if (type == QLatin1String("variant") && model.variationIds && !model.variationIds->isEmpty()) {
        Json ids = Json::array();
        for (const QString& id : *model.variationIds)
            ids.push_back(fromQString(id));
        fields.append({ QStringLiteral("variation_ids"), compact(ids) });
    }
    // The margin and sale price depend on the components too: a combo without any sends neither.
    if (type == QLatin1String("combo") && model.comboProducts && !model.comboProducts->isEmpty()) {
        Json components = Json::array();
        for (const ComboProductModel& component : *model.comboProducts)
            components.push_back(component.toJson());
        fields.append({ QStringLiteral("combo_products"), compact(components) });
        add(fields, "profit_percent", model.comboProfitPercent);
        add(fields, "productSalePrice", model.comboSalePrice);
    }

    // Stays empty, and is then left out, when neither duration is given. A unit goes in only
    // beside its duration, and "days" replaces an absent unit, not an empty one.
    Json warranty = Json::object();
    if (!model.warrantyDuration.isEmpty()) {
        warranty["warranty_duration"] = fromQString(model.warrantyDuration);
        warranty["warranty_unit"] = fromQString(model.warrantyUnit.value_or(QStringLiteral("days")));
    }
    if (!model.guaranteeDuration.isEmpty()) {
        warranty["guarantee_duration"] = fromQString(model.guaranteeDuration);
        warranty["guarantee_unit"] = fromQString(model.guaranteeUnit.value_or(QStringLiteral("days")));
    }
    if (!warranty.empty())
        fields.append({ QStringLiteral("warranty_guarantee_info"), compact(warranty) });
    return fields;
}

} // namespace orvella::products
