#pragma once

#include "core/records/party.h"
#include "core/runtime/core_fwd.h"
#include "pos/ui/pos_screen_hooks.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <any>
#include <optional>

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace orvella::products {
struct Product;
} // namespace orvella::products

namespace orvella::pos {

class CataloguePanel;
class CheckoutColumn;
class CustomerPanel;
class MobileTabs;
class PosHeaderBar;
class PosSaleState;

// The point-of-sale screen ("/Pos Sale"): the header, and under it the product catalogue beside
// the checkout column (a body wider than 850), or the two tabs with one of them below (850 or
// less); the customer panel takes the checkout column's place while it is open. The screen owns
// its state; the cart outlives it and is emptied each time it opens.
//
// Keys: the search field has the focus when the screen opens and after each sale; a code and
// Return there (a USB scanner) adds the product or opens its batch popup, and clears the field;
// Down goes to the cards, whose arrows move between them, Return adds the focused one and + / -
// step it; Tab goes from the search to the cards, then to the customer's name and phone and
// the checkout (the filters and pills after them); F2 goes to the customer's name; F12 or
// Ctrl+Return completes the sale; F5 refreshes products, taxes and categories.
class PosSaleScreen final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PosSaleScreen)
public:
    PosSaleScreen(AppContext& context, std::optional<parties::Party> customer, PosScreenHooks hooks = {},
                  QWidget* parent = nullptr);
    ~PosSaleScreen() override;

    PosSaleState& state() const { return *m_state; }
    CataloguePanel* catalogue() const { return m_catalogue; }
    CheckoutColumn* checkout() const { return m_checkout; }
    CustomerPanel* customerPanel() const { return m_customerPanel; }
    bool isWide() const { return m_wide; }

    // The wide layout needs a body wider than this.
    static constexpr int kWideAbove = 850;
    // The side margins for a body width: 16 below 600, 30 below 1000, else 50.
    static int sideMargin(int width);

    // The actions of the sections, as the user starts them.
    void openCustomerPicker();
    QCoro::Task<void> scanProduct();
    void codeEntered(const QString& code);
    QCoro::Task<void> refreshCatalogue();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutBody();
    void showBody();
    void openProductPopup(const products::Product& product);
    QCoro::Task<void> openRoute(QString route, std::any arguments);
    void completeSale();
    void focusSearch();
    // While a sale is completing: the notice, and true (the request is refused).
    bool refuseWhileCompleting();

    AppContext& m_context;
    PosScreenHooks m_hooks;
    PosSaleState* m_state = nullptr;
    QVBoxLayout* m_outer = nullptr;
    MobileTabs* m_tabs = nullptr;
    QStackedWidget* m_body = nullptr;
    QLabel* m_error = nullptr;
    CataloguePanel* m_catalogue = nullptr;
    QStackedWidget* m_side = nullptr;
    CheckoutColumn* m_checkout = nullptr;
    CustomerPanel* m_customerPanel = nullptr;
    bool m_wide = true;
    bool m_refreshing = false;
    bool m_focusWhenReady = true;
};

} // namespace orvella::pos
