/*
 * Builds the dialog, the clear frame and the card of a bottom sheet and returns them unopened.
 */
#include "pos/ui/floating_sheet.h"

#include "core/ui/layout_kit.h"
#include "core/widgets/overlay_dialog.h"
#include "pos/ui/pos_style.h"

#include <QHBoxLayout>

namespace orvella::pos {

FloatingSheet floatingSheet(
    QWidget* context, const QString& name, const QString& cardName, int radius, int maxWidth, int bottom)
{
    FloatingSheet sheet;
    sheet.dialog = new OverlayDialog(context, true, OverlayDialog::Placement::Bottom);
    sheet.dialog->setObjectName(name);
    sheet.dialog->setBarrierColor(QColor(0, 0, 0, 90));
    // Made without a parent: the caller must pass it to the dialog's setContent() and then open
    // the dialog.
    sheet.frame = new QWidget;
    auto* centring = ui::row(sheet.frame, {16, 0, 16, bottom});
    sheet.card = pos_style::card(cardName, sheet.frame, radius);
    sheet.card->setMaximumWidth(maxWidth);
    centring->addWidget(sheet.card);
    return sheet;
}

} // namespace orvella::pos
