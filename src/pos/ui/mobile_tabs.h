#pragma once

#include <QWidget>

class QPushButton;

namespace orvella::pos {

class PosSaleState;

// The two tabs of the narrow layout: "Products (n)" and "Cart & Bill (n)".
class MobileTabs final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MobileTabs)
public:
    explicit MobileTabs(PosSaleState& state, QWidget* parent = nullptr);

    void refresh();

private:
    PosSaleState& m_state;
    QPushButton* m_products = nullptr;
    QPushButton* m_cart = nullptr;
};

} // namespace orvella::pos
