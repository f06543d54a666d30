/*
 * Builds a bottom sheet in one of two forms chosen by the Look: the panel is either the sheet
 * itself, or a frame of limited width centred in a see-through sheet. The constructor lays out the
 * handle, the title row and the divider, setBody() adds the content below them, and open() sets
 * the height and hands the sheet to an OverlayDialog. Closing from inside the sheet goes through
 * closeRequested, which open() ties to the dialog's done().
 */
#include "core/widgets/customer_picker_sheet.h"

#include "core/ui/layout_kit.h"
#include "core/ui/rule_line.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/widget_colors.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace orvella {

namespace {

constexpr double kHeightShare = 0.75;

} // namespace

CustomerPickerSheet::CustomerPickerSheet(const Look& look, QWidget* parent)
    : QWidget(parent)
    , m_look(look)
    , m_panel(look.maxPanelWidth > 0 ? static_cast<QWidget*>(new QFrame(this)) : this)
{
    const QString border = widget_colors::kBorder.name();
    m_panel->setObjectName(look.panelName);
    // The #name selector keeps the white background and the corners off the panel's children, so
    // the object name has to match the one in the rule.
    m_panel->setStyleSheet(QStringLiteral("#%1 { background: white; border-top-left-radius: %2px;"
                                          " border-top-right-radius: %2px; }")
                               .arg(look.panelName)
                               .arg(look.cornerRadius));
    if (m_panel == this) {
        // A plain QWidget subclass does not paint its style sheet's background without this
        // attribute; the QFrame of the other form does.
        setAttribute(Qt::WA_StyledBackground);
    } else {
        setObjectName(look.sheetName);
        setAttribute(Qt::WA_TranslucentBackground);
        auto* outer = ui::row(this, {0, 0, 0, 0});
        outer->addStretch(1);
        m_panel->setMaximumWidth(look.maxPanelWidth);
        m_panel->setMinimumWidth(look.minPanelWidth);
        m_panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // With stretches of 1, 8 and 1 the panel gets 80 % of the width, 800 of 1000, until its
        // maximum or minimum width takes over.
        outer->addWidget(m_panel, 8);
        outer->addStretch(1);
    }

    m_column = ui::column(m_panel, look.margins, 8);
    auto* handle = new QFrame(m_panel);
    handle->setFixedSize(look.handleSize);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(border));
    m_column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    auto* icon = new QLabel(m_panel);
    icon->setPixmap(look.icon);
    header->addWidget(icon);
    // Both functions of the Look must be set: calling an empty std::function throws.
    header->addWidget(look.title(QStringLiteral("Select Customer"), m_panel), 1);
    QAbstractButton* close = look.closeButton(m_panel);
    connect(close, &QAbstractButton::clicked, this, &CustomerPickerSheet::closeRequested);
    header->addWidget(close);
    m_column->addLayout(header);
    if (look.divider == Look::Divider::Line) {
        m_column->addWidget(ui::ruleLine(m_panel, widget_colors::kBorder));
    } else {
        auto* divider = new QWidget(m_panel);
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background: %1;").arg(border));
        m_column->addWidget(divider);
    }
}

void CustomerPickerSheet::setBody(QWidget* body)
{
    m_body = body;
    body->setParent(m_panel);
    // The stretch of 1 gives the body the height left over by the handle, the title row and the
    // divider.
    m_column->addWidget(body, 1);
}

QSize CustomerPickerSheet::sizeHint() const
{
    if (!m_look.growsWithBody)
        return QWidget::sizeHint();
    QSize hint = m_panel->sizeHint();
    if (window())
        hint.setHeight(std::max(hint.height(), int(window()->height() * kHeightShare)));
    return hint;
}

void CustomerPickerSheet::mousePressEvent(QMouseEvent* event)
{
    if (m_panel == this) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Beside the panel is outside the sheet.
    if (event->button() == Qt::LeftButton && !m_panel->geometry().contains(event->position().toPoint()))
        emit closeRequested();
    // Accepting the press keeps it from travelling on to the parent widget, whether or not it
    // closed the sheet.
    event->accept();
}

QPointer<OverlayDialog> CustomerPickerSheet::open(QWidget* context, CustomerPickerSheet* sheet)
{
    QPointer<OverlayDialog> dialog(new OverlayDialog(context, true, OverlayDialog::Placement::Bottom));
    if (!sheet->m_look.dialogName.isEmpty())
        dialog->setObjectName(sheet->m_look.dialogName);
    if (context) {
        // The cast drops the fraction: a window 801 high gives 600. Without a context the sheet
        // keeps its own height rules.
        const int height = int(context->window()->height() * kHeightShare);
        if (sheet->m_look.growsWithBody)
            sheet->setMinimumHeight(height);
        else
            sheet->setFixedHeight(height);
    }
    dialog->setContent(sheet);
    // The dialog is also the connection's context object, so the connection ends with it; the
    // guarded pointer covers a dialog that is already gone.
    QObject::connect(sheet, &CustomerPickerSheet::closeRequested, dialog, [dialog] {
        if (dialog)
            dialog->done();
    });
    dialog->open();
    return dialog;
}

} // namespace orvella
