#pragma once

#include "core/state/watch_handle.h"

#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace orvella::state {
class ProviderContainer;
} // namespace orvella::state

namespace orvella::sales {

// The lines of the sale cart on the edit-sale screen, in an expandable "Item Added" section
// (nothing at all while the cart is empty). Each row shows the name, the line's arithmetic
// ("2 X 100.0 - 10 (Disc) = 190", a variant's batch in brackets), minus, the quantity, plus and
// a delete button; a click on the row opens the line's edit form in a sheet.
//
// Object names: "cartListToggle", and per line "cartLine_<i>", "cartLineName_<i>",
// "cartLineSubtitle_<i>", "cartLineBatch_<i>", "cartLineMinus_<i>", "cartLineQuantity_<i>",
// "cartLinePlus_<i>", "cartLineDelete_<i>".
class SalesCartListWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesCartListWidget)

public:
    explicit SalesCartListWidget(state::ProviderContainer& container, QWidget* parent = nullptr);

    // The edit form of the line at index, in a sheet.
    void openLine(int index);
    // Shows the cart's lines as they are now (the cart notifies every later change).
    void rebuild();

private:
    state::ProviderContainer& m_container;
    state::WatchHandle m_cartWatch;
    QToolButton* m_toggle = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
};

} // namespace orvella::sales
