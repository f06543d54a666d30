/*
 * Edits the tax of one cart line on a working copy and writes it to the cart only on apply. The
 * copy starts from the line's present tax and type; a click on a type or chip changes it and calls
 * redraw, which restyles the buttons from the copy. Apply passes both values to updateItemVat and
 * closes the dialog, while the close button leaves the cart as it was.
 */
#include "pos/ui/item_tax_sheet.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/overlay_dialog.h"
#include "pos/logic/cart_tax_texts.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/floating_sheet.h"
#include "pos/ui/pos_style.h"
#include "pos/ui/wrap_box.h"
#include "sales/logic/cart_notifier.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace orvella::pos {

namespace ps = pos_style;

namespace {

// The sheet's working choice, kept while it is open.
struct TaxChoice
{
    // Empty means no tax, the choice of the "None (0%)" chip.
    std::optional<tax::VatModel> selected;
    // Either "inclusive" or "exclusive"; redraw compares with these exact words and apply hands
    // them to the cart.
    QString type;
};

// A selected button has white text on the tone, any other has ink text on white with the plain
// border.
void styleChoice(QPushButton* button, bool selected, const QColor& tone)
{
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3; border-radius: 14px;"
                                         " padding: 4px 12px; font-weight: %4; }")
                              .arg(selected ? QStringLiteral("white") : ui::role::kInk.name(),
                                   selected ? tone.name() : QStringLiteral("white"),
                                   selected ? tone.name() : ui::role::kBorder.name())
                              .arg(selected ? 700 : 500));
}

} // namespace

OverlayDialog* showItemTaxSheet(QWidget* context, PosSaleState& state, int index, const QList<tax::VatModel>& taxes)
{
    const QList<sales::SaleCartModel>& lines = state.cart().cartItemList;
    // No sheet is opened for a line that does not exist, so callers must be ready for a null
    // result.
    if (index < 0 || index >= lines.size())
        return nullptr;
    // Shared because the click handlers run after this function has returned, and they must see
    // each other's changes.
    auto choice = std::make_shared<TaxChoice>();
    choice->selected = lines.at(index).vat;
    // Whatever isInclusive() does not accept counts as exclusive, so one of the two type buttons
    // is lit from the start.
    choice->type = isInclusive(lines.at(index).vatType) ? QStringLiteral("inclusive") : QStringLiteral("exclusive");

    const FloatingSheet sheet
        = floatingSheet(context, QStringLiteral("posTaxSheet"), QStringLiteral("posTaxSheetCard"), 18, 480, 24);
    OverlayDialog* dialog = sheet.dialog;
    QWidget* card = sheet.card;
    auto* column = ui::column(card, {18, 14, 18, 18}, 10);

    auto* header = new QHBoxLayout;
    header->addWidget(ps::label(QStringLiteral("Tax & GST Settings"), 16, 700, ui::role::kInk, card), 1);
    auto* close = ps::iconButton(ps::Icon::Close, QStringLiteral("Close"), card, 30);
    close->setObjectName(QStringLiteral("posTaxSheetClose"));
    header->addWidget(close);
    column->addLayout(header);

    column->addWidget(ps::label(QStringLiteral("Tax Calculation Type"), 12, 600, ui::role::kMuted, card));
    auto* types = new QHBoxLayout;
    auto* inclusive = new QPushButton(QStringLiteral("Inclusive (Tax Included)"), card);
    inclusive->setObjectName(QStringLiteral("posTaxInclusive"));
    auto* exclusive = new QPushButton(QStringLiteral("Exclusive (Add Tax)"), card);
    exclusive->setObjectName(QStringLiteral("posTaxExclusive"));
    types->addWidget(inclusive, 1);
    types->addWidget(exclusive, 1);
    column->addLayout(types);

    column->addWidget(
        ps::label(QStringLiteral("Select Tax (GST / IGST / VAT)"), 12, 600, ui::role::kMuted, card));
    auto* chips = new WrapBox(8, card);
    QWidget* chipsHolder = chips;
    // Pairs each chip with the tax it stands for. With an empty tax list only the "None" chip is
    // there, and a line's tax can still be removed.
    QList<QPair<QPushButton*, std::optional<tax::VatModel>>> chipButtons;
    auto* none = new QPushButton(QStringLiteral("None (0%)"), chipsHolder);
    none->setObjectName(QStringLiteral("posTaxChip-none"));
    chips->addWidget(none);
    chipButtons.append({none, std::nullopt});
    for (qsizetype i = 0; i < taxes.size(); ++i) {
        auto* chip = new QPushButton(taxChipText(taxes.at(i)), chipsHolder);
        chip->setObjectName(QStringLiteral("posTaxChip-%1").arg(i));
        chips->addWidget(chip);
        chipButtons.append({chip, taxes.at(i)});
    }
    column->addWidget(chipsHolder);

    auto* apply = ps::filledButton(QStringLiteral("Apply Tax"), card);
    apply->setObjectName(QStringLiteral("posTaxApply"));
    apply->setFixedHeight(40);
    column->addWidget(apply);

    // Captures chipButtons by value, so it has to come after the loop that fills the list; chips
    // appended later would never be restyled.
    const auto redraw = [choice, inclusive, exclusive, chipButtons] {
        styleChoice(inclusive, choice->type == QLatin1StringView("inclusive"), ui::role::kAccent);
        styleChoice(exclusive, choice->type == QLatin1StringView("exclusive"), ui::role::kAccent);
        for (const auto& [button, vat] : chipButtons) {
            // The "None" chip carries no tax and is lit exactly when nothing is selected; the
            // others are compared through sameTaxChoice().
            const bool selected = vat ? sameTaxChoice(*vat, choice->selected) : !choice->selected;
            styleChoice(button, selected, vat && isIgst(vat->name) ? ps::kIgstPurple : ui::role::kAccent);
        }
    };
    for (QPushButton* button : {inclusive, exclusive}) {
        button->setCursor(Qt::PointingHandCursor);
        // With the dialog as context object the connection ends when the dialog is destroyed.
        QObject::connect(button, &QPushButton::clicked, dialog, [choice, button, inclusive, redraw] {
            choice->type = button == inclusive ? QStringLiteral("inclusive") : QStringLiteral("exclusive");
            redraw();
        });
    }
    for (const auto& [button, vat] : chipButtons) {
        button->setCursor(Qt::PointingHandCursor);
        // A named copy for the handler to capture, since structured bindings cannot be captured by
        // a lambda before C++20.
        const std::optional<tax::VatModel> value = vat;
        QObject::connect(button, &QPushButton::clicked, dialog, [choice, value, redraw] {
            choice->selected = value;
            redraw();
        });
    }
    redraw();

    QPointer<OverlayDialog> guard(dialog);
    // The sale state may be destroyed while the sheet is open; apply then just closes the sheet.
    QPointer<PosSaleState> target(&state);
    QObject::connect(apply, &QPushButton::clicked, dialog, [guard, target, choice, index] {
        if (target)
            target->cart().updateItemVat(index, choice->selected, choice->type);
        // Closes with true after applying, whereas the close button calls done() without a value.
        if (guard)
            guard->done(true);
    });
    QObject::connect(close, &QToolButton::clicked, dialog, [guard] {
        if (guard)
            guard->done();
    });
    dialog->setContent(sheet.frame);
    dialog->open();
    return dialog;
}

} // namespace orvella::pos
