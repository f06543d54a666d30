#pragma once

#include "sales/returns/logic/return_lines.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace orvella::sales {

// One line of the return screen: the product's name and "Return Quantity" over "<remaining> X
// <refund per piece>" and the stepper (−, the quantity field, +). The row shows its line; the
// screen owns the lines and changes them through the row's signals.
//
// Object names: "returnLineName_<i>", "returnLineRemaining_<i>", "returnMinus_<i>",
// "returnQuantity_<i>", "returnPlus_<i>".
class ReturnLineRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReturnLineRow)

public:
    ReturnLineRow(int index, const ReturnLine& line, QWidget* parent = nullptr);

    // Shows the line as it is now; the field's text is set only when asked (after a step or a
    // refusal), never while the user types.
    void showLine(const ReturnLine& line, bool setFieldText);
    QLineEdit* quantityField() const { return m_field; }

signals:
    void increaseRequested(int index);
    void decreaseRequested(int index);
    void quantityTyped(int index, const QString& text);
    // The field lost the focus: the screen shows what was typed everywhere.
    void editingLeft(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const int m_index;
    QLabel* m_remaining;
    QLineEdit* m_field;
    double m_quantity = 0;
};

} // namespace orvella::sales
