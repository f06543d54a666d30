#include "pos/ui/customer_picker_sheet.h"

#include "core/widgets/overlay_dialog.h"
#include "pos/logic/pos_sale_state.h"
#include "pos/ui/customer_search_body.h"
#include "pos/ui/pos_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::pos {

namespace ps = pos_style;

OverlayDialog* showCustomerPickerSheet(QWidget* context, PosSaleState& state)
{
    auto* dialog = new OverlayDialog(context, true, OverlayDialog::Placement::Bottom);
    dialog->setObjectName(QStringLiteral("posCustomerSheet"));
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("posCustomerSheetCard"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("#posCustomerSheetCard { background: white; border-top-left-radius: 20px;"
                                        " border-top-right-radius: 20px; }"));
    const int height = context->window() ? int(context->window()->height() * 0.75) : 600;
    sheet->setFixedHeight(height);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);
    auto* handle = new QWidget(sheet);
    handle->setFixedSize(44, 5);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(ps::kBorder.name()));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(sheet);
    icon->setPixmap(ps::pixmap(ps::Icon::People, ps::kAccent, 20));
    header->addWidget(icon);
    header->addWidget(ps::label(QStringLiteral("Select Customer"), 16, 700, ps::kInk, sheet), 1);
    auto* close = ps::iconButton(ps::Icon::Close, QStringLiteral("Close"), sheet, 30);
    close->setObjectName(QStringLiteral("posCustomerSheetClose"));
    header->addWidget(close);
    column->addLayout(header);
    auto* divider = new QWidget(sheet);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(ps::kBorder.name()));
    column->addWidget(divider);

    QPointer<OverlayDialog> guard(dialog);
    auto* body = new CustomerSearchBody(
        state, false,
        [guard, &state](const std::optional<parties::Party>& party) {
            state.chooseCustomer(party);
            if (guard)
                guard->done();
        },
        sheet);
    QObject::connect(body, &CustomerSearchBody::createRequested, dialog, [guard, &state] {
        // The form lives in the side panel: it opens there, on the new-customer face.
        if (guard)
            guard->done();
        state.setCustomerPanel(true);
        state.setShowAddCustomerForm(true);
    });
    column->addWidget(body, 1);
    QObject::connect(close, &QToolButton::clicked, dialog, [guard] {
        if (guard)
            guard->done();
    });
    dialog->setContent(sheet);
    dialog->open();
    body->focusSearch();
    return dialog;
}

} // namespace orvella::pos
