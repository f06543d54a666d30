/*
 * Builds the detail sheet of one product and opens it over the given widget's window. A
 * ProductDetailState, shared by the click handlers, holds the chosen batch and the quantity. The
 * batch and stepper handlers change that state and then call redraw, which writes the price,
 * quantity, button text and batch styles back into the widgets. The cart is touched only when the
 * add button calls addTo with the sale state's cart and taxes. The order is fixed: widgets first,
 * then redraw, which copies their pointers, then the connections and a first redraw.
 */
#include "pos/ui/product_detail_sheet.h"

#include "core/documents/format/number_format.h"
#include "core/net/api_config.h"
#include "core/net/network_manager.h"
#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/picture_url.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/logic/product_detail_state.h"
#include "pos/ui/floating_sheet.h"
#include "pos/ui/pos_style.h"
#include "pos/ui/wrap_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace orvella::pos {

namespace ps = pos_style;

OverlayDialog* showProductDetailSheet(QWidget* context, PosSaleState& state, const products::Product& product)
{
    // Shared because the handlers run after this function has returned: each lambda keeps a copy,
    // and the state goes with the last of them.
    auto sheet = std::make_shared<ProductDetailState>(product, state.cart(), state.customerType());
    const QString money = orvella::currency();

    const FloatingSheet floating = floatingSheet(
        context, QStringLiteral("posProductSheet"), QStringLiteral("posProductSheetCard"), 20, 540, 20);
    OverlayDialog* dialog = floating.dialog;
    QWidget* card = floating.card;
    // A window 1000 wide gives a card at least 540 wide; one of 400 gives 368, which leaves 32
    // pixels beside it.
    card->setMinimumWidth(qMin(540, context->window()->width() - 32));
    auto* column = ui::column(card, {18, 8, 18, 18}, 12);

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* handle = new QWidget(card);
    handle->setFixedSize(44, 5);
    handle->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 2px;").arg(ui::role::kBorder.name()));
    top->addWidget(handle, 0, Qt::AlignVCenter);
    top->addStretch(1);
    auto* close = ps::iconButton(ps::Icon::Close, QStringLiteral("Close"), card, 30);
    close->setObjectName(QStringLiteral("posProductSheetClose"));
    top->addWidget(close);
    column->addLayout(top);

    auto* head = ui::row(nullptr, 14);
    auto* picture = new QLabel(card);
    picture->setFixedSize(100, 100);
    picture->setAlignment(Qt::AlignCenter);
    picture->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border-radius: 14px; }").arg(ui::role::kSurface.name()));
    // The box icon stays when the product has no picture path or the fetch ends with a null image.
    picture->setPixmap(ps::pixmap(ps::Icon::Box, ui::role::kFaint, 40));
    if (product.productPicture && !product.productPicture->isEmpty()) {
        // The image may arrive after the sheet has closed, so the lambda holds a guarded pointer,
        // which turns null once the label is destroyed.
        QPointer<QLabel> target(picture);
        fetchPicture(threadNetworkManager(), serverPictureUrl(*product.productPicture, APIConfig::domain()), picture,
                     [target](const QImage& image) {
                         // Fitting into 96 leaves a margin of at least 2 pixels inside the
                         // 100-pixel label; a 400 by 200 image becomes 96 by 48.
                         if (target && !image.isNull())
                             target->setPixmap(QPixmap::fromImage(
                                 image.scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
                     });
    }
    head->addWidget(picture, 0, Qt::AlignTop);
    auto* info = ui::column(nullptr, 6);
    auto* badges = ui::row(nullptr, 6);
    auto* category = ps::badge(QStringLiteral("\u25CF ") + sheet->categoryName(), ui::role::kSuccess, card);
    category->setObjectName(QStringLiteral("posSheetCategory"));
    badges->addWidget(category);
    if (sheet->showsMultipleBatches()) {
        auto* several = ps::badge(QStringLiteral("Multiple Batches"), ui::role::kInfo, card);
        several->setObjectName(QStringLiteral("posSheetMultipleBatches"));
        badges->addWidget(several);
    }
    badges->addStretch(1);
    info->addLayout(badges);
    auto* nameRow = new QHBoxLayout;
    auto* name
        = ps::label(product.productName.value_or(QStringLiteral("Product")), 17, 700, ui::role::kInk, card);
    name->setObjectName(QStringLiteral("posSheetName"));
    name->setWordWrap(true);
    nameRow->addWidget(name, 1);
    // Created empty, like the quantity and the add button below; redraw is the one place that
    // fills them.
    auto* price = ps::label(QString(), 17, 700, ui::role::kAccent, card);
    price->setObjectName(QStringLiteral("posSheetPrice"));
    nameRow->addWidget(price, 0, Qt::AlignTop);
    info->addLayout(nameRow);
    auto* details = ps::label(sheet->detailLine(), 12, 400, ui::role::kMuted, card);
    details->setObjectName(QStringLiteral("posSheetDetails"));
    details->setWordWrap(true);
    // Caps the wrapped text at two lines: a line spacing of 15 gives 32 pixels, and further lines
    // are cut off.
    details->setMaximumHeight(details->fontMetrics().lineSpacing() * 2 + 2);
    info->addWidget(details);
    info->addStretch(1);
    head->addLayout(info, 1);
    column->addLayout(head);

    // Stays empty for a product without several batches, so the loops over it further down do
    // nothing.
    QList<QPushButton*> choices;
    if (sheet->severalBatches()) {
        column->addWidget(ps::label(QStringLiteral("Select Batch"), 12, 600, ui::role::kMuted, card));
        auto* wrap = new WrapBox(8, card);
        wrap->setObjectName(QStringLiteral("posSheetBatches"));
        // The buttons follow the order of the stocks, so a button's index is also the batch index
        // that selectBatch takes and selectedIndex returns. severalBatches() must be true only for
        // a product that has stocks, as they are dereferenced here.
        for (qsizetype i = 0; i < product.stocks->size(); ++i) {
            auto* choice = new QPushButton(sheet->batchChoiceText(product.stocks->at(i), money));
            choice->setObjectName(QStringLiteral("posSheetBatch-%1").arg(i));
            choice->setCursor(Qt::PointingHandCursor);
            wrap->addWidget(choice);
            choices.append(choice);
        }
        column->addWidget(wrap);
    }

    auto* bottom = new QHBoxLayout;
    auto* minus = ps::iconButton(ps::Icon::Minus, QStringLiteral("One less"), card, 36);
    minus->setObjectName(QStringLiteral("posSheetMinus"));
    auto* quantity = ps::label(QString(), 16, 700, ui::role::kInk, card);
    quantity->setObjectName(QStringLiteral("posSheetQuantity"));
    quantity->setMinimumWidth(40);
    quantity->setAlignment(Qt::AlignCenter);
    auto* plus = ps::iconButton(ps::Icon::Plus, QStringLiteral("One more"), card, 36);
    plus->setObjectName(QStringLiteral("posSheetPlus"));
    bottom->addWidget(minus);
    bottom->addWidget(quantity);
    bottom->addWidget(plus);
    bottom->addSpacing(12);
    auto* add = ps::filledButton(QString(), card);
    add->setObjectName(QStringLiteral("posSheetAdd"));
    add->setFixedHeight(44);
    bottom->addWidget(add, 1);
    column->addLayout(bottom);

    // Copies the list of choices as it is now, so this must come after the last button has been
    // appended.
    const auto redraw = [sheet, money, price, quantity, add, choices] {
        price->setText(money + toFixed2(sheet->price().toDouble()));
        quantity->setText(QString::number(sheet->quantity()));
        add->setEnabled(sheet->canAdd());
        add->setText(sheet->addButtonText(money));
        for (qsizetype i = 0; i < choices.size(); ++i) {
            const bool selected = i == sheet->selectedIndex();
            // The three-argument call fills %1 to %3 in one pass, and the second fills %4. The
            // selected batch gets white text on the accent at weight 700, the others ink on white
            // at 500.
            choices.at(i)->setStyleSheet(
                QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 12px;"
                               " padding: 4px 10px; font-weight: %4; }")
                    .arg(selected ? QStringLiteral("white") : ui::role::kInk.name(),
                         selected ? ui::role::kAccent.name() : QStringLiteral("white"),
                         selected ? ui::role::kAccent.name() : ui::role::kBorder.name())
                    .arg(selected ? 700 : 500));
        }
    };
    // The dialog is the context object of these connections, so they end with it and release their
    // copies of the state.
    for (qsizetype i = 0; i < choices.size(); ++i) {
        QObject::connect(choices.at(i), &QPushButton::clicked, dialog, [sheet, i, redraw] {
            sheet->selectBatch(int(i));
            redraw();
        });
    }
    QObject::connect(minus, &QToolButton::clicked, dialog, [sheet, redraw] {
        sheet->decrease();
        redraw();
    });
    // The sale state belongs to the caller and may go before the sheet does, hence the guarded
    // pointer.
    QPointer<PosSaleState> target(&state);
    QObject::connect(plus, &QToolButton::clicked, dialog, [sheet, redraw, target] {
        // A false result from increase() is reported through the sale state's overlayError signal,
        // and the redraw follows either way.
        if (!sheet->increase() && target)
            emit target->overlayError(QString::fromLatin1(ProductDetailState::kStockLimitReached));
        redraw();
    });
    QPointer<OverlayDialog> guard(dialog);
    QObject::connect(add, &QPushButton::clicked, dialog, [sheet, target, guard] {
        if (target)
            sheet->addTo(target->cart(), target->taxes());
        // Runs even when the sale state is gone, so the button closes the sheet in that case too,
        // with nothing added.
        if (guard)
            guard->done(true);
    });
    QObject::connect(close, &QToolButton::clicked, dialog, [guard] {
        if (guard)
            guard->done();
    });
    // Fills the empty labels and marks the selected batch before the dialog opens.
    redraw();
    dialog->setContent(floating.frame);
    dialog->open();
    // Comes after open() so that opening cannot move the focus away again. A disabled add button
    // does not take it.
    add->setFocus(Qt::OtherFocusReason);
    return dialog;
}

} // namespace orvella::pos
