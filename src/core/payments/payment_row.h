#pragma once

#include "core/records/payment_entry.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace orvella::sales {

// One row of the payment section: the type field (three fifths), the amount field (two
// fifths), the delete button while the section has two rows or more, and the cheque number
// field under them for a "Cheque" row. The row keeps its type also when no choice matches it
// (a bank account no longer listed, a choice switched off): the field then shows its hint.
//
// Object names carry the row's position: "paymentType_<i>", "paymentAmount_<i>" (the line
// edits inside), "paymentRemove_<i>", "paymentCheque_<i>", and "paymentTypeError_<i>",
// "paymentAmountError_<i>" for the messages.
class PaymentRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentRow)

public:
    explicit PaymentRow(PaymentEntry entry, QWidget* parent = nullptr);

    PaymentEntry entry() const;
    const std::optional<QString>& type() const { return m_type; }
    QLineEdit* amountEdit() const { return m_amount; }
    QLineEdit* chequeEdit() const { return m_cheque; }
    QComboBox* typeField() const { return m_typeField; }

    void setIndex(int index);
    void setChoices(const QList<PaymentTypeChoice>& choices);
    void setRemovable(bool removable);
    void setAmountReadOnly(bool readOnly);
    void setTypeLocked(bool locked);

    // Shows "Required" or "Invalid" under a field that does not pass; true when both pass.
    bool validate();

signals:
    // The amount's text, cursor or selection changed, or the field took the focus.
    void amountTouched();
    void removeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseType(int index);
    void showType();

    std::optional<QString> m_type;
    QList<PaymentTypeChoice> m_choices;
    QComboBox* m_typeField;
    QLineEdit* m_amount;
    QLineEdit* m_cheque;
    QWidget* m_chequeBox;
    QToolButton* m_remove;
    QLabel* m_typeError;
    QLabel* m_amountError;
};

} // namespace orvella::sales
