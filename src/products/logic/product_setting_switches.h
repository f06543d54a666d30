#pragma once

#include "products/logic/update_product_setting_model.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

namespace orvella::products::settings {

struct Modules;

// One row of the settings drawer: the key the drawer knows it by, the flag it edits, and when it
// starts switched on.
struct ProductSettingSwitch {
    enum class StartsOn {
        WhenOne, // the flag is "1"
        UnlessZero, // the flag is anything but "0", absent included
    };

    const char* rowKey; // "Product Code"
    const char* flagKey; // "show_product_code"
    StartsOn startsOn;
    QString UpdateProductSettingModel::*field; // where its "1" or "0" is sent
};

constexpr std::size_t kProductSettingSwitchCount = 29;

// The drawer's rows in the order it lists them, in one plain list.
const std::array<ProductSettingSwitch, kProductSettingSwitchCount>& productSettingSwitches();

// The label of a row in the current language: the message getter of its row, except
// "Manufacturer", which reads "HSN Code" in every language. Messages is the message class S
// (a template, so that this logic target needs no link to the catalogues).
template <class Messages> QString productSettingLabel(const Messages& s, std::size_t row)
{
    switch (row) {
    case 0: return s.productCode();
    case 1: return s.productStock();
    case 2: return s.salePrice();
    case 3: return s.dealerPrice();
    case 4: return s.wholeSalePrice();
    case 5: return s.unit();
    case 6: return s.brand();
    case 7: return s.category();
    case 8: return QStringLiteral("HSN Code");
    case 9: return s.image();
    case 10: return s.showExpireDate();
    case 11: return s.lowStockAlert();
    case 12: return s.vatId();
    case 13: return s.vatType();
    case 14: return s.exclusivePrice();
    case 15: return s.inclusivePrice();
    case 16: return s.profitPercent();
    case 17: return s.batchNo();
    case 18: return s.manufactureDate();
    case 19: return s.model();
    case 20: return s.showSingle();
    case 21: return s.showCombo();
    case 22: return s.showVariant();
    case 23: return s.showAction();
    case 24: return s.warehouse();
    case 25: return s.rack();
    case 26: return s.shelf();
    case 27: return s.guarantee();
    case 28: return s.warranty();
    default: break;
    }
    return row < kProductSettingSwitchCount ? QString::fromLatin1(productSettingSwitches()[row].rowKey) : QString();
}

// The drawer's own copy of the switch states, one per row in the table's order.
class ProductSettingSwitches final {
public:
    // As the drawer opens: each row from its flag (StartsOn); with no flags at all every row is
    // off except "Manufacturer", "Vat Id" and "Vat Type". Also copies the three default prices,
    // which the drawer keeps but neither shows nor sends.
    static ProductSettingSwitches fromModules(const Modules* modules);

    bool isOn(std::size_t row) const { return m_on.at(row); }
    void setOn(std::size_t row, bool on) { m_on.at(row) = on; }
    // By row key; an unknown key is off and cannot be set.
    bool isOn(QStringView rowKey) const;
    void setOn(QStringView rowKey, bool on);

    // "1" when the row is on, "0" when it is off or not a row.
    QString stringFromBool(QStringView rowKey) const;

    // Whether any of "Show Single", "Show Variant" and "Show Combo" is on: a save needs one.
    bool anyProductTypeOn() const;

    // What a save sends: every row as "1" or "0", and the date settings of fetched.
    UpdateProductSettingModel toUpdateModel(const Modules* fetched) const;

    QString defaultSalePrice;
    QString defaultWholesalePrice;
    QString defaultDealerPrice;

private:
    std::array<bool, kProductSettingSwitchCount> m_on {};
};

} // namespace orvella::products::settings
