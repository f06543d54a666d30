#pragma once

#include "purchases/logic/cart_product_model_purchase.h"

#include <QFrame>
#include <QList>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace orvella::purchases {

// The purchase screen's "Item Added" panel: one row per cart line, in cart order, with its
// quantity buttons and a delete button; it folds up from its header. A click on a row asks for
// the line sheet of that line.
//
// Object names: "purchaseItemsHeader", and per row i "purchaseItem_i" with
// "purchaseItemName_i", "purchaseItemSubtitle_i", "purchaseItemQuantity_i",
// "purchaseItemMinus_i", "purchaseItemPlus_i", "purchaseItemDelete_i".
class PurchaseItemsPanel final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PurchaseItemsPanel)
public:
    explicit PurchaseItemsPanel(QWidget* parent = nullptr);

    // The lines as the cart holds them; showPrices: the quantity x price subtitle.
    void setLines(const QList<CartProductModelPurchase>& lines, bool showPrices);
    bool isOpen() const { return m_open; }
    void setOpen(bool open);

    // The subtitle of a line: "2 X 50 = 100 ", and "[B-7]" (or "[N/A]") for a variant.
    static QString subtitle(const CartProductModelPurchase& line);

signals:
    void increase(qsizetype index);
    void decrease(qsizetype index);
    void remove(qsizetype index);
    void editLine(qsizetype index);

private:
    QWidget* makeRow(qsizetype index, const CartProductModelPurchase& line, bool showPrices);

    QToolButton* m_header = nullptr;
    QWidget* m_rowsBox = nullptr;
    QVBoxLayout* m_rows = nullptr;
    bool m_open = true;
};

} // namespace orvella::purchases
