#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvella::pos {

class PosSaleState;

// The customer card at the top of the checkout column: who is buying (a chosen party or a typed
// walk-in with name and phone), "Clear", and "Select", which opens the picker.
class CustomerCard final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerCard)
public:
    explicit CustomerCard(PosSaleState& state, QWidget* parent = nullptr);

    void refresh();
    // While a sale completes: the fields read only, Clear and Select disabled.
    void setLocked(bool locked);
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* phoneField() const { return m_phone; }

Q_SIGNALS:
    void selectRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeCount();

    PosSaleState& m_state;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_type = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_select = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_phone = nullptr;
    QLabel* m_count = nullptr;
};

} // namespace orvella::pos
