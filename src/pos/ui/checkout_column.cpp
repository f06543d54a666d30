/*
 * Builds the cart-and-bill column once and then keeps it in step with the shared PosSaleState.
 * User actions go either straight into the state or its cart, or out as signals for the owner to
 * handle; the state's change signals bring the result back. A cart change runs refreshCart(),
 * which matches the tiles to the cart lines, sets the totals and ends in refreshCheckout();
 * checkout and customer changes run refreshCheckout() alone, which sets payment mode, remaining
 * due, locks and the pay button. The state is held by reference, so it has to outlive the column.
 */
#include "pos/ui/checkout_column.h"

#include "core/crud/ui/unconfirmed_notice.h"
#include "core/session/session.h"
#include "core/ui/panel_parts.h"
#include "core/ui/layout_kit.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/decimal_input_filter.h"
#include "pos/logic/checkout_texts.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/busy_ring.h"
#include "pos/ui/cart_line_tile.h"
#include "pos/ui/customer_card.h"
#include "pos/ui/dashed_divider.h"
#include "pos/ui/pos_style.h"
#include "pos/ui/text_binding.h"
#include "sales/logic/cart_notifier.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::pos {

namespace ps = pos_style;

namespace {

// Adds one caption-and-amount row and returns the amount label, which starts empty and gets its
// text in refreshCart(). The caption follows the weight: 700 makes it bold and ink-coloured like
// the amount, while any other weight, such as the 600 of Sub Total, gives a muted caption at 500.
QLabel* totalRow(QVBoxLayout* column, QWidget* parent, const QString& caption, const QString& name, int size, int weight)
{
    auto* row = new QHBoxLayout;
    row->addWidget(ps::label(
        caption, size, weight == 700 ? 700 : 500, weight == 700 ? ui::role::kInk : ui::role::kMuted, parent));
    row->addStretch(1);
    QLabel* value = ps::label(QString(), size, weight, ui::role::kInk, parent);
    value->setObjectName(name);
    row->addWidget(value);
    column->addLayout(row);
    return value;
}

// Rebuilds the whole style of a payment button from its state. Selected gives text and a 2 px
// border in the tone, weight 700 and a light tint behind; unselected gives a white ground, a 1 px
// neutral border and weight 500. greyed only fades the text, and only while the button is
// unselected; it does not disable the button.
void styleSegment(QPushButton* button, bool selected, const QColor& tone, bool greyed)
{
    const QColor text = greyed && !selected ? ui::role::kFaint : (selected ? tone : ui::role::kMuted);
    button->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: %2; border: %3px solid %4; border-radius: 8px;"
                       " padding: 4px 18px; font-weight: %5; }")
            .arg(text.name(), selected ? ui::css(ui::tint(tone, 0.1)) : QStringLiteral("white"))
            .arg(selected ? 2 : 1)
            .arg(selected ? tone.name() : ui::role::kBorder.name())
            .arg(selected ? 700 : 500));
}

} // namespace

// Creates the widgets from top to bottom, connects them, and fills them with a first
// refreshCart(). Parts are made with this as parent, but Qt's layouts move them under the scrolled
// content widget when they are added, so they scroll together.
CheckoutColumn::CheckoutColumn(PosSaleState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    ui::styleAsCard(this, QStringLiteral("posCheckoutColumn"), ui::tint(Qt::white, 0.8));
    // Every part keeps its natural height; a column taller than the room it is given scrolls
    // as a whole (small windows), while in a tall one the cart list takes the free height.
    auto* frame = ui::column(this, {1, 1, 1, 1});
    m_columnScroll = ui::scrollArea(this, QStringLiteral("posCheckoutScroll"));
    m_columnScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_columnScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    auto* content = new QWidget(m_columnScroll);
    content->setObjectName(QStringLiteral("posCheckoutContent"));
    content->setStyleSheet(QStringLiteral("#posCheckoutContent { background: transparent; }"));
    m_columnScroll->setWidget(content);
    m_columnScroll->viewport()->setAutoFillBackground(false);
    frame->addWidget(m_columnScroll);
    auto* column = ui::column(content, {11, 11, 11, 11}, 8);

    m_customer = new CustomerCard(m_state, this);
    connect(m_customer, &CustomerCard::selectRequested, this, &CheckoutColumn::selectCustomerRequested);
    column->addWidget(m_customer);

    auto* header = ui::row(nullptr, 6);
    m_title = ps::label(QString(), 15, 700, ui::role::kInk, this);
    m_title->setObjectName(QStringLiteral("posOrderTitle"));
    header->addWidget(m_title, 1);
    m_shipping = ps::iconButton(ps::Icon::Truck, QStringLiteral("Shipping Charge"), this, 28);
    m_shipping->setObjectName(QStringLiteral("posShippingButton"));
    m_shipping->setAutoRaise(false);
    connect(m_shipping, &QToolButton::clicked, this, &CheckoutColumn::shippingRequested);
    header->addWidget(m_shipping);
    m_clear = ps::textButton(QStringLiteral("Clear"), ui::role::kDanger, this);
    m_clear->setObjectName(QStringLiteral("posClearCart"));
    connect(m_clear, &QPushButton::clicked, this, [this] { m_state.resetCartState(); });
    header->addWidget(m_clear);
    column->addLayout(header);

    m_cartArea = new QStackedWidget(this);
    m_cartScroll = ui::scrollArea(m_cartArea, QStringLiteral("posCartList"));
    m_cartScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cartScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    auto* holder = new QWidget(m_cartScroll);
    holder->setObjectName(QStringLiteral("posCartHolder"));
    holder->setStyleSheet(QStringLiteral("#posCartHolder { background: transparent; }"));
    m_lines = ui::column(holder, {0, 0, 2, 0}, 8);
    // This stretch stays the last item in the layout: it takes the spare height, so that tiles
    // gather at the top, and refreshCart() inserts new tiles just before it.
    m_lines->addStretch(1);
    m_cartScroll->setWidget(holder);
    m_cartScroll->viewport()->setAutoFillBackground(false);
    // The page order matters: the list is index 0 and the empty-cart page, added below, is index
    // 1. refreshCart() and fitCartArea() use these numbers.
    m_cartArea->addWidget(m_cartScroll);

    auto* empty = new QWidget(m_cartArea);
    empty->setObjectName(QStringLiteral("posCartEmpty"));
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch(1);
    auto* picture = new QLabel(empty);
    picture->setFixedSize(140, 140);
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(ps::pixmap(ps::Icon::Cart, ui::role::kFaint, 64));
    picture->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: 70px; }").arg(ui::role::kSurface.name()));
    emptyColumn->addWidget(picture, 0, Qt::AlignHCenter);
    auto* emptyTitle = ps::label(QStringLiteral("Your Cart is Empty"), 15, 700, ui::role::kInk, empty);
    emptyTitle->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyTitle);
    auto* emptyHint = ps::label(
        QStringLiteral("Select items from the catalog to build order"), 12, 400, ui::role::kMuted, empty);
    emptyHint->setAlignment(Qt::AlignCenter);
    emptyHint->setWordWrap(true);
    emptyColumn->addWidget(emptyHint);
    emptyColumn->addStretch(1);
    m_cartArea->addWidget(empty);
    column->addWidget(m_cartArea, 1);

    column->addWidget(new DashedDivider(this));
    m_items = totalRow(column, this, QStringLiteral("Item(s)"), QStringLiteral("posItemsCount"), 13, 600);
    m_subTotal = totalRow(column, this, QStringLiteral("Sub Total"), QStringLiteral("posSubTotal"), 13, 600);
    column->addWidget(new DashedDivider(this));
    m_total = totalRow(column, this, QStringLiteral("Total Payable"), QStringLiteral("posTotalPayable"), 17, 700);

    auto* modes = ui::row(nullptr, 6);
    m_cash = new QPushButton(QStringLiteral("Cash"), this);
    m_cash->setObjectName(QStringLiteral("posModeCash"));
    m_due = new QPushButton(QStringLiteral("Due"), this);
    m_due->setObjectName(QStringLiteral("posModeDue"));
    for (QPushButton* segment : {m_cash, m_due}) {
        segment->setCursor(Qt::PointingHandCursor);
        segment->setFixedHeight(32);
        modes->addWidget(segment);
    }
    modes->addStretch(1);
    connect(m_cash, &QPushButton::clicked, this, [this] { m_state.choosePaymentMode(PaymentMode::Cash); });
    connect(m_due, &QPushButton::clicked, this, [this] {
        // Leaves before asking for Due, so a refusal during a running sale cannot bring up the
        // walk-in message below.
        if (m_state.isCompleting())
            return;
        if (!m_state.choosePaymentMode(PaymentMode::Due))
            ui::TolvaneCustomSnackBar::show(
                this, false,
                QStringLiteral("Cannot make due payment for Walk-in customer. Please select or add a customer first."));
    });
    column->addLayout(modes);

    m_dueSection = new QWidget(this);
    m_dueSection->setObjectName(QStringLiteral("posDueSection"));
    auto* dueColumn = ui::column(m_dueSection, {0, 0, 0, 0}, 6);
    auto* dueRow = ui::row(nullptr, 8);
    auto* paidColumn = ui::column(nullptr, 3);
    paidColumn->addWidget(
        ps::label(QStringLiteral("Paid Amount (Now)"), 11, 600, ui::role::kMuted, m_dueSection));
    m_paid = new QLineEdit(m_dueSection);
    m_paid->setObjectName(QStringLiteral("posPaidAmount"));
    m_paid->setPlaceholderText(QStringLiteral("0.00"));
    m_paid->setFixedHeight(36);
    m_paid->setValidator(new DecimalInputFilter(m_paid));
    m_paid->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto* symbol = ps::label(orvella::currency(), 13, 600, ui::role::kMuted, m_paid);
    // The symbol is a child label laid over the field, outside any layout, so it must take its
    // text's size before it can be centred and measured. A height of 16 puts it at y = (36 - 16) /
    // 2 = 10.
    symbol->adjustSize();
    symbol->move(9, (36 - symbol->height()) / 2);
    // The left padding keeps typed text clear of the symbol: a symbol 10 px wide spans 9 to 19,
    // and the padding becomes 14 + 10 = 24.
    m_paid->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 8px;"
                                         " padding: 0 8px 0 %3px; }QLineEdit:focus { border: 1.5px solid %2; }")
                              .arg(ui::role::kBorder.name(), ui::role::kAccent.name())
                              .arg(14 + symbol->width()));
    bindText(m_paid, m_state.partialPaymentController);
    paidColumn->addWidget(m_paid);
    dueRow->addLayout(paidColumn, 1);
    auto* remainingColumn = ui::column(nullptr, 3);
    remainingColumn->addWidget(
        ps::label(QStringLiteral("Remaining Due"), 11, 600, ui::role::kWarning, m_dueSection));
    m_remaining = ps::label(QString(), 14, 700, ui::role::kWarning, m_dueSection);
    m_remaining->setObjectName(QStringLiteral("posRemainingDue"));
    m_remaining->setFixedHeight(36);
    m_remaining->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    m_remaining->setStyleSheet(
        QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 0 10px; }")
            .arg(ui::role::kWarning.name(), ui::css(ui::tint(ui::role::kWarning, 0.08))));
    remainingColumn->addWidget(m_remaining);
    dueRow->addLayout(remainingColumn, 1);
    dueColumn->addLayout(dueRow);
    auto* shortcuts = new QHBoxLayout;
    auto* fullDue = ps::outlinedButton(QStringLiteral("Full Due (Pay 0)"), m_dueSection, ui::role::kWarning);
    m_dueShortcuts.append(fullDue);
    fullDue->setObjectName(QStringLiteral("posFullDue"));
    connect(fullDue, &QPushButton::clicked, this, [this] { m_state.partialPaymentController.setText(QStringLiteral("0")); });
    auto* payFull = ps::outlinedButton(QStringLiteral("Pay Full"), m_dueSection, ui::role::kSuccess);
    m_dueShortcuts.append(payFull);
    payFull->setObjectName(QStringLiteral("posPayFull"));
    connect(payFull, &QPushButton::clicked, this, [this] {
        // The total is read at the click, not when the button is built, so it is the amount
        // payable at that moment. A later cart change does not run this again.
        m_state.partialPaymentController.setText(payFullText(m_state.cart().totalPayableAmount.toDouble()));
    });
    shortcuts->addWidget(fullDue, 1);
    shortcuts->addWidget(payFull, 1);
    dueColumn->addLayout(shortcuts);
    column->addWidget(m_dueSection);

    // A sale that may have been recorded keeps its sentence here, over Pay, until the
    // cashier acts on it.
    auto* unconfirmed = new QWidget(this);
    unconfirmed->setObjectName(QStringLiteral("unconfirmedWriteSlot"));
    ui::column(unconfirmed, {0, 0, 0, 0});
    unconfirmed->hide();
    column->addWidget(unconfirmed);

    m_checkout = new QPushButton(this);
    m_checkout->setObjectName(QStringLiteral("posCheckoutButton"));
    m_checkout->setFixedHeight(42);
    m_checkout->setToolTip(QStringLiteral("Complete the sale (F12)"));
    connect(m_checkout, &QPushButton::clicked, this, &CheckoutColumn::completeRequested);
    // The ring sits inside the button, centred by the button's own layout. refreshCheckout()
    // blanks the button text while the ring shows, so that the two do not overlap.
    auto* ringRow = ui::row(m_checkout, {0, 0, 0, 0});
    m_ring = new BusyRing(Qt::white, m_checkout);
    m_ring->setObjectName(QStringLiteral("posCheckoutBusy"));
    ringRow->addWidget(m_ring, 0, Qt::AlignCenter);
    column->addWidget(m_checkout);

    connect(&m_state, &PosSaleState::cartChanged, this, &CheckoutColumn::refreshCart);
    connect(&m_state, &PosSaleState::checkoutChanged, this, &CheckoutColumn::refreshCheckout);
    connect(&m_state, &PosSaleState::customerChanged, this, &CheckoutColumn::refreshCheckout);
    // Has to come last: it touches nearly every widget created above, from the tiles' layout to
    // the ring.
    refreshCart();
}

// Reuses tiles by position instead of rebuilding the list: surplus ones are removed from the end,
// missing ones are added, and then every tile gets the line now at its place. With five tiles and
// three lines, two tiles go and the first three are filled again. The parts that depend on the
// cart being empty are switched here too.
void CheckoutColumn::refreshCart()
{
    sales::CartNotifier& cart = m_state.cart();
    const QList<sales::SaleCartModel>& lines = cart.cartItemList;
    // An emptied cart is no longer the sale in doubt: its sentence goes with it.
    if (lines.isEmpty()) {
        if (auto* notice = crud::UnconfirmedNotice::on(this))
            notice->dismiss();
    }
    while (m_tiles.size() > lines.size())
        delete m_tiles.takeLast();
    while (m_tiles.size() < lines.size()) {
        auto* tile = new CartLineTile(m_cartScroll->widget());
        connect(tile, &CartLineTile::decreaseRequested, this, [this](int index) {
            sales::CartNotifier& c = m_state.cart();
            // The index comes from the tile, so it is checked before at(), which requires a valid
            // index.
            if (index < 0 || index >= c.cartItemList.size())
                return;
            // A line at one or below is removed instead of lowered: 2 goes to quantityDecrease(),
            // while 1 or 0.5 deletes the line.
            if (c.cartItemList.at(index).quantity.toDouble() <= 1)
                c.deleteToCart(index);
            else
                c.quantityDecrease(index);
        });
        connect(tile, &CartLineTile::increaseRequested, this, [this](int index) { m_state.cart().quantityIncrease(index); });
        connect(tile, &CartLineTile::deleteRequested, this, [this](int index) { m_state.cart().deleteToCart(index); });
        connect(tile, &CartLineTile::taxRequested, this, &CheckoutColumn::taxRequested);
        // count() includes the closing stretch, so count() - 1 is the place just before it: with
        // two tiles, count() is 3 and the new tile goes in at 2.
        m_lines->insertWidget(m_lines->count() - 1, tile);
        m_tiles.append(tile);
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The position is passed again on each refresh because removing a line moves those after
        // it up, and the slots above use the index to find the line in the cart.
        m_tiles.at(i)->setLine(lines.at(i), int(i));
        m_tiles.at(i)->setEnabled(!m_state.isCompleting());
    }
    m_cartArea->setCurrentIndex(lines.isEmpty() ? 1 : 0);
    // Only after the page is chosen, since fitCartArea() reads the current index.
    fitCartArea();
    m_clear->setVisible(!lines.isEmpty());

    const QString money = orvella::currency();
    // Counts lines, not units: two lines of three pieces each show 2.
    m_items->setText(QString::number(lines.size()));
    m_subTotal->setText(amountText(money, cart.subTotal.toDouble()));
    m_total->setText(amountText(money, cart.totalPayableAmount.toDouble()));
    const bool shipped = cart.shippingCharge.toDouble() > 0;
    const QColor tone = shipped ? ui::role::kAccent : ui::role::kFaint;
    m_shipping->setIcon(ps::icon(ps::Icon::Truck, tone));
    m_shipping->setStyleSheet(QStringLiteral("QToolButton { border: %1px solid %2; border-radius: 8px; background: white; }")
                                  .arg(shipped ? 2 : 1)
                                  .arg(shipped ? ui::role::kAccent.name() : ui::role::kBorder.name()));
    refreshCheckout();
}

// Sets the minimum height of the cart area, which the layout may not go below; when the parts no
// longer fit, the outer scroll area takes over. An empty cart uses the size hint of its page, a
// filled one the height of its first tile. It runs again on each resize, since a tile's height may
// depend on its width.
void CheckoutColumn::fitCartArea()
{
    // At least the first line whole (or the empty cart); more when the column has the room.
    int least = m_cartArea->currentIndex() == 1 ? m_cartArea->widget(1)->sizeHint().height() : 0;
    if (!m_tiles.isEmpty()) {
        CartLineTile* first = m_tiles.first();
        // The 2 px are the right margin of the tile layout, so a 300 px viewport gives 298. If no
        // width is left, the tile's size hint is used instead.
        const int width = std::max(0, m_cartScroll->viewport()->width() - 2);
        const int tile = first->hasHeightForWidth() && width > 0 ? first->heightForWidth(width)
                                                                  : first->sizeHint().height();
        least = std::max(tile, first->minimumSizeHint().height());
    }
    m_cartArea->setMinimumHeight(least);
}

void CheckoutColumn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitCartArea();
}

// Works from the state and the paid field alone and keeps nothing between calls, so repeating it
// does no harm.
void CheckoutColumn::refreshCheckout()
{
    m_title->setText(m_state.orderTitle());
    const bool due = m_state.paymentMode() == PaymentMode::Due;
    styleSegment(m_cash, !due, ui::role::kAccent, false);
    // Due looks faded without a chosen customer but stays clickable, so the click handler can say
    // why it is refused.
    styleSegment(m_due, due, ui::role::kDanger, !m_state.selectedCustomer());
    m_dueSection->setVisible(due);
    const QString money = orvella::currency();
    const double total = m_state.cart().totalPayableAmount.toDouble();
    m_remaining->setText(amountText(money, remainingDue(total, paidNow(m_paid->text()).toDouble())));

    // While a sale completes, nothing that changes it takes input.
    const bool locked = m_state.isCompleting();
    for (CartLineTile* tile : std::as_const(m_tiles))
        tile->setEnabled(!locked);
    m_clear->setEnabled(!locked);
    m_shipping->setEnabled(!locked);
    m_cash->setEnabled(!locked);
    m_due->setEnabled(!locked);
    m_paid->setReadOnly(locked);
    for (QPushButton* shortcut : std::as_const(m_dueShortcuts))
        shortcut->setEnabled(!locked);
    m_customer->setLocked(locked);

    // Two separate questions: isCompleting() locks the inputs above, isProcessing() swaps the
    // label for the ring. Whether the button can be pressed is left to canCheckout().
    const bool processing = m_state.isProcessing();
    m_checkout->setEnabled(m_state.canCheckout());
    m_checkout->setText(processing ? QString() : m_state.checkoutLabel(money));
    m_ring->setVisible(processing);
    ps::styleFilled(m_checkout, due ? ui::role::kDanger : ui::role::kAccent, 10);
}

} // namespace orvella::pos
