#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace orvella::pos {

class BusyRing;
class CartLineTile;
class CustomerCard;
class PosSaleState;

// The cart-and-bill column: the customer card, the order header (invoice number, shipping,
// "Clear"), the cart lines or the empty cart, the totals, Cash or Due with the paid-now amount,
// and the checkout button with its label. Each part keeps its natural height: the cart list
// takes the height left over, and in a window too low for them all the column scrolls.
class CheckoutColumn final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CheckoutColumn)
public:
    explicit CheckoutColumn(PosSaleState& state, QWidget* parent = nullptr);

    CustomerCard* customerCard() const { return m_customer; }
    QPushButton* checkoutButton() const { return m_checkout; }
    QList<CartLineTile*> tiles() const { return m_tiles; }
    QScrollArea* columnScroll() const { return m_columnScroll; }

Q_SIGNALS:
    void selectCustomerRequested();
    void shippingRequested();
    void taxRequested(int index);
    void completeRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshCart();
    void fitCartArea();
    void refreshCheckout();

    PosSaleState& m_state;
    QScrollArea* m_columnScroll = nullptr;
    CustomerCard* m_customer = nullptr;
    QLabel* m_title = nullptr;
    QToolButton* m_shipping = nullptr;
    QPushButton* m_clear = nullptr;
    QStackedWidget* m_cartArea = nullptr;
    QScrollArea* m_cartScroll = nullptr;
    QVBoxLayout* m_lines = nullptr;
    QList<CartLineTile*> m_tiles;
    QLabel* m_items = nullptr;
    QLabel* m_subTotal = nullptr;
    QLabel* m_total = nullptr;
    QPushButton* m_cash = nullptr;
    QPushButton* m_due = nullptr;
    QWidget* m_dueSection = nullptr;
    QLineEdit* m_paid = nullptr;
    QList<QPushButton*> m_dueShortcuts;
    QLabel* m_remaining = nullptr;
    QPushButton* m_checkout = nullptr;
    BusyRing* m_ring = nullptr;
};

} // namespace orvella::pos
