/*
 * Opens the small dialog in which the shipping charge of the current sale is typed, applied or
 * removed. The field is tied to the state's shippingController, so the text reaches the state
 * while it is being typed and the buttons pass no value along. Remove and Apply call the state
 * first and then close the dialog with true. Both work through guarded pointers, as the dialog
 * stays open after this function has returned.
 */
#include "pos/ui/shipping_dialog.h"

#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/decimal_input_filter.h"
#include "core/widgets/overlay_dialog.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/pos_style.h"
#include "pos/ui/text_binding.h"
#include "sales/logic/cart_notifier.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvella::pos {

namespace ps = pos_style;

OverlayDialog* showShippingDialog(QWidget* context, PosSaleState& state)
{
    if (state.cart().cartItemList.isEmpty()) {
        ui::TolvaneCustomSnackBar::show(context, false, QStringLiteral("Cart is empty! Add product to apply shipping."));
        return nullptr;
    }
    auto* dialog = new OverlayDialog(context, true);
    dialog->setObjectName(QStringLiteral("posShippingDialog"));
    auto* card = ps::card(QStringLiteral("posShippingCard"), nullptr, 18);
    card->setFixedWidth(360);
    auto* column = ui::column(card, {20, 18, 20, 18}, 12);
    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(card);
    icon->setPixmap(ps::pixmap(ps::Icon::Truck, ui::role::kAccent, 24));
    header->addWidget(icon);
    header->addWidget(ps::label(QStringLiteral("Shipping Charge"), 16, 700, ui::role::kInk, card), 1);
    column->addLayout(header);

    auto* field = new QLineEdit(card);
    field->setObjectName(QStringLiteral("posShippingField"));
    field->setPlaceholderText(QStringLiteral("0.00"));
    field->setFixedHeight(40);
    // The field is the validator's parent, so both are deleted together; setValidator itself does
    // not take ownership.
    field->setValidator(new DecimalInputFilter(field));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The currency sign is a label laid over the field and not part of its text, so the controller
    // receives only what was typed.
    auto* symbol = new QLabel(orvella::currency() + u' ', field);
    symbol->setStyleSheet(
        QStringLiteral("QLabel { color: %1; font-weight: 600; }").arg(ui::role::kMuted.name()));
    // The label needs its final size before it is centred and before the padding is computed from
    // its width.
    symbol->adjustSize();
    // Centres the sign in the field's 40 pixels: a label 16 high is placed at 12. The 40 has to
    // match the fixed height set above.
    symbol->move(10, (40 - symbol->height()) / 2);
    // The padding is the sign's left offset of 10, its width and a gap of 4, so a sign 12 wide
    // makes the text start at 26.
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 10px; padding-left: %3px; }"
                                        "QLineEdit:focus { border: 1.5px solid %2; }")
                             .arg(ui::role::kBorder.name(), ui::role::kAccent.name())
                             .arg(14 + symbol->width()));
    // Binding first copies the controller's text into the field, so a charge typed earlier is
    // there again when the dialog opens.
    bindText(field, state.shippingController);
    column->addWidget(field);

    auto* buttons = new QHBoxLayout;
    auto* remove = ps::outlinedButton(QStringLiteral("Remove"), card, ui::role::kDanger);
    remove->setObjectName(QStringLiteral("posShippingRemove"));
    auto* apply = ps::filledButton(QStringLiteral("Apply"), card);
    apply->setObjectName(QStringLiteral("posShippingApply"));
    buttons->addWidget(remove, 1);
    buttons->addWidget(apply, 1);
    column->addLayout(buttons);

    QPointer<OverlayDialog> guard(dialog);
    QPointer<PosSaleState> target(&state);
    QObject::connect(remove, &QPushButton::clicked, dialog, [guard, target] {
        if (target)
            target->removeShipping();
        if (guard)
            guard->done(true);
    });
    // Shared by the button and the Enter key. With a validator set, Qt emits returnPressed only
    // for input the validator finds acceptable.
    const auto applyCharge = [guard, target] {
        if (target)
            target->applyShipping();
        if (guard)
            guard->done(true);
    };
    QObject::connect(apply, &QPushButton::clicked, dialog, applyCharge);
    QObject::connect(field, &QLineEdit::returnPressed, dialog, applyCharge);
    dialog->setContent(card);
    dialog->open();
    field->setFocus(Qt::OtherFocusReason);
    return dialog;
}

} // namespace orvella::pos
