#pragma once

#include "products/logic/product_settings.h"
#include "products/ui/add_product_fwd.h"

#include <QList>
#include <QtGlobal>

#include <initializer_list>

class QBoxLayout;
class QWidget;

namespace orvella::products::add_product_ui {

// A field of a row that the product field settings show: while its setting is "1" (or, with
// notZero, anything but "0"); a priced field only while the user also has "products.price". A
// field without a key always shows.
struct SettingField {
    QWidget* widget;
    const char* key;
    bool priced = false;
    bool notZero = false;
};

// Rows of fields side by side in a column, each field shown as its setting says.
class SettingFieldRows final {
public:
    explicit SettingFieldRows(int spacing = 14)
        : m_spacing(spacing)
    {
    }

    // A row of the fields, added to column; the row takes the fields in.
    AddProductFieldRow* add(QBoxLayout* column, std::initializer_list<SettingField> fields, QWidget* parent = nullptr);
    // Shows every field as its setting says; without settings none shows.
    void apply(const GetProductSettingModel* settings, bool priceRight) const;
    // Whether a field of any row shows.
    bool anyShown() const;

private:
    struct Placed {
        AddProductFieldRow* row;
        SettingField field;
    };
    int m_spacing;
    QList<AddProductFieldRow*> m_rows;
    QList<Placed> m_fields;
};

} // namespace orvella::products::add_product_ui
