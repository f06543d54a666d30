#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

namespace orvella::parties {

// The two-part switch of the opening balance: "Due" ("balanceDue") and "Advance"
// ("balanceAdvance"). The part equal to the balance type is filled, red for due and green for
// advance; a tap sets "due" or "advance", unless the switch is locked.
class BalanceTypeSwitch final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BalanceTypeSwitch)
public:
    BalanceTypeSwitch(const QString& balanceType, const QString& dueText, const QString& advanceText,
                      QWidget* parent = nullptr);

    QString balanceType() const { return m_type; }
    void setBalanceType(const QString& type);
    void setLocked(bool locked) { m_locked = locked; }

Q_SIGNALS:
    void balanceTypeChanged(const QString& type);

private:
    void showSelection();

    QPushButton* m_due;
    QPushButton* m_advance;
    QString m_type;
    bool m_locked = false;
};

} // namespace orvella::parties
