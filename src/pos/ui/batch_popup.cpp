/*
 * Builds the popup from nested layouts and ties its widgets to one BatchPopupState, which holds
 * the quantities while the line edits merely show them. Typing and the step buttons go through
 * that state first, and the field is then set from what the state reports. The search field hides
 * rows without touching the fields in them. The add button hands the state to the cart, closes the
 * dialog and calls the caller's callback, in that order.
 */
#include "pos/ui/batch_popup.h"

#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/overlay_dialog.h"
#include "core/l10n/s.h"
#include "pos/logic/batch_popup_state.h"
#include "pos/logic/pos_sale_state.h"
#include "sales/logic/cart_notifier.h"
#include "pos/ui/pos_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace orvella::pos {

namespace ps = pos_style;

// Takes the cart and the customer type out of the sale state and leaves afterAdd empty, so nothing
// follows the closing of the popup.
OverlayDialog* showBatchPopup(QWidget* context, PosSaleState& state, const products::Product& product)
{
    return showBatchPopup(context, state.cart(), state.customerType(), product);
}

// The dialog is opened before this returns, and the adding happens later in the button's handler.
// The caller therefore learns of it through afterAdd and not from the return.
OverlayDialog* showBatchPopup(QWidget* context, sales::CartNotifier& cart, const CustomerType& customerType,
                              const products::Product& product, std::function<void()> afterAdd)
{
    const S& s = S::of(context);
    // Shared because the lambdas below outlive this function. Each handler that needs the state
    // keeps a copy of the pointer, so the state stays alive as long as the connections do.
    auto popup = std::make_shared<BatchPopupState>(product, cart, customerType);
    const QString money = orvella::currency();

    auto* dialog = new OverlayDialog(context, false);
    dialog->setObjectName(QStringLiteral("posBatchPopup"));
    auto* card = ps::card(QStringLiteral("posBatchPopupCard"), nullptr, 18);
    // At most 480 wide, and otherwise 80 less than the window: a window of 500 gives a card of
    // 420, one of 1000 gives 480.
    card->setFixedWidth(qMin(480, context->window()->width() - 80));
    auto* column = ui::column(card, {16, 16, 16, 16}, 10);

    auto* title = new QHBoxLayout;
    auto* name = ps::label(QString(), 16, 700, ui::role::kInk, card);
    // The font has to be set on the label before its metrics are read, so the label is made empty
    // and gets its text here, cut with an ellipsis at 380 pixels.
    name->setText(name->fontMetrics().elidedText(product.productName.value_or(QString()), Qt::ElideRight, 380));
    title->addWidget(name, 1);
    auto* close = ps::iconButton(ps::Icon::Close, QStringLiteral("Close"), card, 30);
    close->setObjectName(QStringLiteral("posBatchPopupClose"));
    title->addWidget(close);
    column->addLayout(title);

    auto* search = new QLineEdit(card);
    search->setObjectName(QStringLiteral("posBatchSearch"));
    search->setPlaceholderText(s.searchBatchNo());
    search->addAction(ps::icon(ps::Icon::Search, ui::role::kMuted), QLineEdit::LeadingPosition);
    search->setFixedHeight(36);
    search->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 10px; padding: 0 8px; }")
                              .arg(ui::role::kBorder.name()));
    column->addWidget(search);

    auto* scroll = ui::scrollArea(card);
    scroll->setFixedHeight(250);
    auto* list = new QWidget(scroll);
    auto* rows = ui::column(list, {0, 0, 4, 0}, 0);
    QList<QWidget*> rowWidgets;
    QList<QLineEdit*> fields;
    // The index i is the batch's row in the state. It is captured by the handlers and used in the
    // object names, so the widgets must be built in the state's order.
    for (int i = 0; i < popup->rowCount(); ++i) {
        const products::Stock& batch = popup->stock(i);
        auto* row = new QWidget(list);
        row->setObjectName(QStringLiteral("posBatchRow-%1").arg(i));
        auto* line = ui::row(row, {2, 8, 2, 8});
        auto* left = ui::column(nullptr, 2);
        // Without batch details the left column stays empty but keeps its stretch of 1, which
        // still pushes the price and the stepper to the right edge.
        if (popup->showsBatchDetails()) {
            left->addWidget(ps::label(s.batch() + QStringLiteral(": ") + batch.batchNo.value_or(QStringLiteral("N/A")), 13, 600,
                                      ui::role::kInk, row));
            left->addWidget(ps::label(s.stock() + QStringLiteral(": ")
                                          + (batch.productStock ? batch.productStock->toString() : QStringLiteral("0")),
                                      11, 500, ui::role::kSuccess, row));
        }
        line->addLayout(left, 1);
        // A batch with no sale price is shown with 0 after the currency.
        line->addWidget(ps::label(money + (batch.productSalePrice ? batch.productSalePrice->toString() : QStringLiteral("0")),
                                  13, 600, ui::role::kAccent, row));
        auto* minus = ps::iconButton(ps::Icon::Minus, QStringLiteral("One less"), row, 30);
        minus->setObjectName(QStringLiteral("posBatchMinus-%1").arg(i));
        auto* field = new QLineEdit(popup->quantityText(i), row);
        field->setObjectName(QStringLiteral("posBatchQuantity-%1").arg(i));
        field->setFixedSize(60, 32);
        field->setAlignment(Qt::AlignCenter);
        field->setInputMethodHints(Qt::ImhDigitsOnly);
        auto* plus = ps::iconButton(ps::Icon::Plus, QStringLiteral("One more"), row, 30);
        plus->setObjectName(QStringLiteral("posBatchPlus-%1").arg(i));
        line->addWidget(minus);
        line->addWidget(field);
        line->addWidget(plus);
        // textEdited fires for the user's typing and not for setText, so writing the kept text
        // back does not call this again. The write is skipped when nothing was changed, because
        // setText would move the cursor to the end while the user edits in the middle.
        QObject::connect(field, &QLineEdit::textEdited, dialog, [popup, field, i](const QString& text) {
            const QString kept = popup->setQuantityText(i, text);
            if (kept != text)
                field->setText(kept);
        });
        // The field is filled from the state after the step and not counted here, so whatever the
        // state makes of the step is what the user sees.
        QObject::connect(minus, &QToolButton::clicked, dialog, [popup, field, i] {
            popup->step(i, -1);
            field->setText(popup->quantityText(i));
        });
        QObject::connect(plus, &QToolButton::clicked, dialog, [popup, field, i] {
            popup->step(i, +1);
            field->setText(popup->quantityText(i));
        });
        auto* divider = new QWidget(list);
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background: %1;").arg(ui::role::kBorder.name()));
        rows->addWidget(row);
        rows->addWidget(divider);
        rowWidgets.append(row);
        fields.append(field);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll);
    // Rows are hidden, not removed, so position i in rowWidgets goes on matching row i of the
    // state whatever the search text is.
    QObject::connect(search, &QLineEdit::textChanged, dialog, [popup, rowWidgets](const QString& text) {
        for (int i = 0; i < rowWidgets.size(); ++i)
            rowWidgets.at(i)->setVisible(popup->rowShown(i, text));
    });

    auto* add = ps::filledButton(s.addedToCart(), card);
    add->setObjectName(QStringLiteral("posBatchAdd"));
    add->setFixedHeight(42);
    column->addWidget(add);

    // Return in a quantity field acts as a click on the add button, so a quantity can be typed and
    // confirmed without the mouse.
    for (QLineEdit* field : std::as_const(fields))
        QObject::connect(field, &QLineEdit::returnPressed, add, &QPushButton::click);
    // Both pointers turn null when their object is destroyed. The cart belongs to the caller and
    // the popup stays open after this function has returned, so the handler checks before it uses
    // either.
    QPointer<OverlayDialog> guard(dialog);
    QPointer<sales::CartNotifier> target(&cart);
    // The rows go to the cart before the dialog closes, and afterAdd comes last, so the callback
    // finds the cart already filled. It is moved into the handler because it is not needed here
    // again.
    QObject::connect(add, &QPushButton::clicked, dialog, [popup, target, guard, afterAdd = std::move(afterAdd)] {
        if (target)
            popup->addTo(*target);
        if (guard)
            guard->done(true);
        if (afterAdd)
            afterAdd();
    });
    // Calls done without the true that the add button passes and leaves the cart alone, so
    // quantities typed so far are dropped.
    QObject::connect(close, &QToolButton::clicked, dialog, [guard] {
        if (guard)
            guard->done();
    });
    dialog->setContent(card);
    dialog->open();
    // Focus is given after open, when the dialog is up. The selected text lets the first digit
    // typed replace the quantity shown. A product without rows has no field to focus.
    if (!fields.isEmpty()) {
        fields.first()->setFocus(Qt::OtherFocusReason);
        fields.first()->selectAll();
    }
    return dialog;
}

} // namespace orvella::pos
