#pragma once

#include "sales/logic/sale_cart_model.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

namespace orvella::pos {

// One line of the sale cart in the checkout column: its name, HSN code and batch, its tax (the
// badge with its breakdown, or "Add Tax"), price × quantity = total, the quantity stepper and the
// delete button. Holds no state: setLine shows a line at a position of the cart.
class CartLineTile final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartLineTile)
public:
    explicit CartLineTile(QWidget* parent = nullptr);

    void setLine(const sales::SaleCartModel& line, int index);
    int index() const { return m_index; }

Q_SIGNALS:
    void decreaseRequested(int index); // removes the line at a quantity of 1
    void increaseRequested(int index);
    void deleteRequested(int index);
    void taxRequested(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_index = -1;
    QLabel* m_name = nullptr;
    QLabel* m_hsn = nullptr;
    QLabel* m_batch = nullptr;
    QPushButton* m_addTax = nullptr;
    QLabel* m_badge = nullptr;
    QLabel* m_breakdown = nullptr;
    QLabel* m_amounts = nullptr;
    QLabel* m_quantity = nullptr;
};

} // namespace orvella::pos
