/*
 * Ties fields to the product settings that show or hide them. add records which row holds a field,
 * and apply walks those records, so it can run again after the settings or the price right change.
 */
#include "products/ui/add_product_setting_rows.h"

#include "products/logic/product_settings.h"
#include "products/ui/add_product_widgets.h"

#include <QBoxLayout>

namespace orvella::products::add_product_ui {

AddProductFieldRow* SettingFieldRows::add(
    QBoxLayout* column, std::initializer_list<SettingField> fields, QWidget* parent)
{
    auto* row = new AddProductFieldRow(m_spacing, parent);
    for (const SettingField& field : fields) {
        row->addField(field.widget);
        m_fields.append({ row, field });
    }
    column->addWidget(row);
    m_rows.append(row);
    return row;
}

void SettingFieldRows::apply(const GetProductSettingModel* settings, bool priceRight) const
{
    for (const Placed& placed : m_fields) {
        const SettingField& field = placed.field;
        // A field without a key keeps the shown state it got from addField.
        if (!field.key)
            continue;
        // Null settings make this false before the key is looked up, so keyed fields hide.
        const bool set = settings && (field.notZero ? settings->isNotZero(field.key) : settings->isOne(field.key));
        placed.row->setFieldShown(field.widget, set && (priceRight || !field.priced));
    }
}

bool SettingFieldRows::anyShown() const
{
    for (const AddProductFieldRow* row : m_rows) {
        if (row->anyShown())
            return true;
    }
    return false;
}

} // namespace orvella::products::add_product_ui
