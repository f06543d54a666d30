/*
 * Puts a CustomerSearchBody into the shared bottom sheet and wires its two outcomes to the sale
 * state. A chosen party, or none for walk-in, goes to chooseCustomer and the sheet is dismissed; a
 * request for a new customer dismisses the sheet and turns on the side panel with its form.
 */
#include "pos/ui/customer_picker_sheet.h"

#include "core/widgets/customer_picker_sheet.h"
#include "core/widgets/overlay_dialog.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/customer_search_body.h"
#include "pos/ui/pos_style.h"

#include <QToolButton>

namespace orvella::pos {

namespace ps = pos_style;

namespace {

CustomerPickerSheet::Look sheetLook()
{
    CustomerPickerSheet::Look look;
    look.dialogName = QStringLiteral("posCustomerSheet");
    look.panelName = QStringLiteral("posCustomerSheetCard");
    look.cornerRadius = 20;
    look.margins = QMargins(16, 8, 16, 16);
    look.handleSize = QSize(44, 5);
    look.divider = CustomerPickerSheet::Look::Divider::Bar;
    look.icon = ps::pixmap(ps::Icon::People, ui::role::kAccent, 20);
    look.title = [](const QString& text, QWidget* parent) {
        return ps::label(text, 16, 700, ui::role::kInk, parent);
    };
    look.closeButton = [](QWidget* parent) {
        auto* close = ps::iconButton(ps::Icon::Close, QStringLiteral("Close"), parent, 30);
        close->setObjectName(QStringLiteral("posCustomerSheetClose"));
        return close;
    };
    return look;
}

} // namespace

// The callbacks hold state by reference, so it must outlive the sheet.
OverlayDialog* showCustomerPickerSheet(QWidget* context, PosSaleState& state)
{
    auto* sheet = new CustomerPickerSheet(sheetLook());
    // The sheet may already be gone when a callback runs; the guard then skips the dismissal while
    // the state is still updated.
    QPointer<CustomerPickerSheet> guard(sheet);
    // With follow false the list does not change under the user when customerChanged fires.
    auto* body = new CustomerSearchBody(
        state, false,
        [guard, &state](const std::optional<parties::Party>& party) {
            state.chooseCustomer(party);
            if (guard)
                guard->dismiss();
        },
        sheet);
    QObject::connect(body, &CustomerSearchBody::createRequested, sheet, [guard, &state] {
        // The form lives in the side panel: it opens there, on the new-customer face.
        if (guard)
            guard->dismiss();
        state.setCustomerPanel(true);
        state.setShowAddCustomerForm(true);
    });
    sheet->setBody(body);
    OverlayDialog* dialog = CustomerPickerSheet::open(context, sheet);
    body->focusSearch();
    return dialog;
}

} // namespace orvella::pos
