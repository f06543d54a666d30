/*
 * Mirrors the sale cart as a column of rows and keeps no copy of the lines. Each cart notification
 * throws all rows away and builds them again, so a row needs to remember only its index. The step
 * and delete buttons send that index to the cart, whose notification leads back to rebuild(). A
 * click on the row itself goes through openLine(), which puts an edit form in a sheet and closes
 * it once the form reports a save.
 */
#include "sales/ui/sales_cart_list_widget.h"

#include "core/documents/format/number_format.h"
#include "core/l10n/s.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/text_look.h"
#include "core/widgets/clickable_frame.h"
#include "core/widgets/overlay_dialog.h"
#include "sales/logic/cart_provider.h"
#include "sales/logic/sale_screen/cart_line_text.h"
#include "sales/ui/sale_sheet.h"
#include "sales/ui/sales_add_to_cart_form.h"
#include "sales/ui/widgets/sales_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvella::sales {

namespace ss = sales_style;

SalesCartListWidget::SalesCartListWidget(state::ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
{
    setObjectName(QStringLiteral("salesCartList"));
    auto* outer = ui::column(this, {0, 0, 0, 0});
    auto* box = ss::card(QStringLiteral("cartListBox"), this);
    outer->addWidget(box);
    auto* column = ui::column(box, {12, 8, 12, 8}, 4);
    m_toggle = new QToolButton(box);
    m_toggle->setObjectName(QStringLiteral("cartListToggle"));
    m_toggle->setText(S::of(this).itemAdded());
    m_toggle->setCheckable(true);
    m_toggle->setChecked(true);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggle->setArrowType(Qt::DownArrow);
    m_toggle->setAutoRaise(true);
    m_toggle->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-size: 15px; font-weight: 700; border: none; }")
                                .arg(ui::role::kInk.name()));
    column->addWidget(m_toggle);
    m_rows = new QWidget(box);
    m_rowsLayout = ui::column(m_rows, {0, 0, 0, 0}, 0);
    column->addWidget(m_rows);
    // Folding only hides m_rows, and rebuild() replaces the rows inside it without touching the
    // toggle, so a folded list stays folded when the cart changes.
    connect(m_toggle, &QToolButton::toggled, this, [this](bool open) {
        m_rows->setVisible(open);
        m_toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    m_cartWatch = m_container.watch(cartNotifier, this, [this](CartNotifier&) { rebuild(); });
    rebuild();
}

void SalesCartListWidget::rebuild()
{
    const CartNotifier& cart = m_container.read(cartNotifier);
    // takeAt() only takes the item out of the layout, so the widget and the item are each deleted
    // here. The deletion is immediate: a rebuild started from inside a row button's clicked signal
    // would destroy the button while it is still emitting.
    while (QLayoutItem* item = m_rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // This hides the whole section with its toggle, not just the rows.
    setVisible(!cart.cartItemList.isEmpty());
    for (int i = 0; i < cart.cartItemList.size(); ++i) {
        const SaleCartModel& line = cart.cartItemList.at(i);
        auto* row = new ClickableFrame(m_rows);
        row->setObjectName(QStringLiteral("cartLine_%1").arg(i));
        row->setCursor(Qt::PointingHandCursor);
        // The selector names this one frame, for example "#cartLine_2", so the border is not
        // passed on to the labels inside the row.
        row->setStyleSheet(QStringLiteral("#cartLine_%1 { border-top: 1px solid %2; }")
                               .arg(i)
                               .arg(ui::role::kBorder.name()));
        // The index is captured and not the line, because the line is a reference into the cart's
        // list and may not outlive this pass.
        connect(row, &ClickableFrame::clicked, this, [this, i] { openLine(i); });
        auto* rowLayout = ui::row(row, {4, 8, 4, 8}, 6);
        auto* texts = ui::column(nullptr, 2);
        auto* name = new QLabel(line.productName.value_or(QString()), row);
        name->setObjectName(QStringLiteral("cartLineName_%1").arg(i));
        ui::setTextLook(name, 14, 600, ui::role::kInk);
        texts->addWidget(name);
        auto* subtitleRow = ui::row(nullptr, 4);
        auto* subtitle = new QLabel(cartLineArithmetic(line), row);
        subtitle->setObjectName(QStringLiteral("cartLineSubtitle_%1").arg(i));
        subtitle->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kMuted.name()));
        subtitleRow->addWidget(subtitle);
        // The count includes the line itself, so more than 1 means that another line has the same
        // product. With products A, A and B it is true for both A lines and false for B.
        const bool sharesProduct = std::count_if(cart.cartItemList.cbegin(), cart.cartItemList.cend(),
                                       [&](const SaleCartModel& other) { return other.productId == line.productId; })
            > 1;
        if (const auto tag = cartLineBatchTag(line, sharesProduct)) {
            auto* batch = new QLabel(*tag, row);
            batch->setObjectName(QStringLiteral("cartLineBatch_%1").arg(i));
            batch->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-style: italic;")
                                     .arg(ui::role::kMuted.name()));
            subtitleRow->addWidget(batch);
        }
        subtitleRow->addStretch(1);
        texts->addLayout(subtitleRow);
        rowLayout->addLayout(texts, 1);

        auto* minus = ss::stepButton(ss::Icon::Minus, QStringLiteral("cartLineMinus_%1").arg(i), row, 22, 6);
        auto* quantity = new QLabel(formatPointNumber(line.quantity.toDouble()), row);
        quantity->setObjectName(QStringLiteral("cartLineQuantity_%1").arg(i));
        quantity->setAlignment(Qt::AlignCenter);
        // A fixed width keeps the minus and plus buttons in the same place in each row, whether
        // the quantity is 1 or 125.
        quantity->setFixedWidth(40);
        ui::setTextLook(quantity, 14, 600, ui::role::kInk);
        auto* plus = ss::stepButton(ss::Icon::Plus, QStringLiteral("cartLinePlus_%1").arg(i), row, 22, 6);
        auto* remove = ss::iconButton(ss::Icon::Trash, ss::kDanger, QString(), row, 20);
        remove->setObjectName(QStringLiteral("cartLineDelete_%1").arg(i));
        rowLayout->addWidget(minus);
        rowLayout->addWidget(quantity);
        rowLayout->addWidget(plus);
        rowLayout->addSpacing(6);
        rowLayout->addWidget(remove);
        // The cart notifies after each of these, which rebuilds the rows: run them afterwards.
        connect(minus, &QToolButton::clicked, this,
            [this, i] { QMetaObject::invokeMethod(this, [this, i] { m_container.read(cartNotifier).quantityDecrease(i); }, Qt::QueuedConnection); });
        // The widget is the context of the queued call, so the call is dropped if the widget is
        // destroyed before it runs.
        connect(plus, &QToolButton::clicked, this,
            [this, i] { QMetaObject::invokeMethod(this, [this, i] { m_container.read(cartNotifier).quantityIncrease(i); }, Qt::QueuedConnection); });
        connect(remove, &QToolButton::clicked, this,
            [this, i] { QMetaObject::invokeMethod(this, [this, i] { m_container.read(cartNotifier).deleteToCart(i); }, Qt::QueuedConnection); });
        m_rowsLayout->addWidget(row);
    }
}

void SalesCartListWidget::openLine(int index)
{
    const CartNotifier& cart = m_container.read(cartNotifier);
    // The index may come from any caller, so one that fits no line, as with an empty cart, opens
    // nothing.
    if (index < 0 || index >= cart.cartItemList.size())
        return;
    // The form takes the line by value, so a rebuild or a cart change while the sheet is open does
    // not alter what is being edited. It has no parent yet; the sheet's constructor places it in
    // its panel.
    auto* form = new SalesAddToCartForm(m_container, cart.cartItemList.at(index));
    auto* sheet = new SaleSheet(S::of(this).updateProduct(), std::nullopt, form);
    sheet->setObjectName(QStringLiteral("cartLineSheet"));
    QPointer<OverlayDialog> dialog = SaleSheet::open(this, sheet);
    // A save is a second way to close the dialog, beside the sheet's own closeRequested. The
    // QPointer covers the case that the dialog has already gone.
    connect(form, &SalesAddToCartForm::saved, sheet, [dialog] {
        if (dialog)
            dialog->done();
    });
}

} // namespace orvella::sales
