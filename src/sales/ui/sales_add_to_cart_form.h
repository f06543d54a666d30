#pragma once

#include "core/runtime/core_fwd.h"
#include "sales/logic/sale_cart_model.h"

#include <QWidget>

class QPushButton;

namespace orvella::sales {

// Corrects one line of the sale cart: its quantity, sale price and discount per unit. The checks
// run when "Save" is pressed; a valid save writes the line (matched by product and batch),
// recomputes the cart and asks to be closed. A second press does nothing.
//
// Object names: "lineQuantity", "lineSalePrice", "lineDiscount" (PosModernTextField), "lineSave".
class SalesAddToCartForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesAddToCartForm)

public:
    SalesAddToCartForm(state::ProviderContainer& container, SaleCartModel cartItem, QWidget* parent = nullptr);

    bool isSaving() const { return m_isSaving; }
    void save();

signals:
    void saved();

private:
    state::ProviderContainer& m_container;
    const SaleCartModel m_cartItem;
    PosModernTextField* m_quantity;
    PosModernTextField* m_salePrice;
    PosModernTextField* m_discount;
    QPushButton* m_save;
    bool m_isSaving = false;
};

} // namespace orvella::sales
