/*
 * Draws a panel inside a transparent widget and shows it through an OverlayDialog placed at the
 * bottom. The close button and a left press beside the panel both end in closeRequested, which
 * closes nothing by itself: open() links it to the dialog's done(). The height share is used
 * twice, in open() as a minimum height taken from the context's window, and in sizeHint() from the
 * window the sheet is in.
 */
#include "sales/ui/sale_sheet.h"

#include "core/ui/layout_kit.h"
#include "core/ui/rule_line.h"
#include "core/ui/text_look.h"
#include "core/widgets/overlay_dialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvella::sales {

namespace ss = sales_style;

SaleSheet::SaleSheet(
    const QString& title, std::optional<sales_style::Icon> glyph, QWidget* body, double heightShare, QWidget* parent)
    : QWidget(parent)
    , m_panel(new QFrame(this))
    , m_body(body)
    , m_heightShare(heightShare)
{
    setObjectName(QStringLiteral("saleSheet"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = ui::row(this, {0, 0, 0, 0});
    outer->addStretch(1);
    m_panel->setObjectName(QStringLiteral("saleSheetPanel"));
    m_panel->setStyleSheet(QStringLiteral("#saleSheetPanel { background: white; border-top-left-radius: 18px;"
                                          " border-top-right-radius: 18px; }"));
    m_panel->setMaximumWidth(720);
    m_panel->setMinimumWidth(360);
    m_panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The stretches of 1, 8 and 1 give the panel about eight tenths of the width, 640 of 800. From
    // about 900 on, the maximum width holds it at 720 and the side stretches take the rest.
    outer->addWidget(m_panel, 8);
    outer->addStretch(1);

    auto* column = ui::column(m_panel, {20, 8, 20, 16}, 8);
    auto* handle = new QFrame(m_panel);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 2px;").arg(ui::role::kBorder.name()));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    if (glyph) {
        auto* icon = new QLabel(m_panel);
        icon->setPixmap(ss::pixmap(*glyph, ui::role::kAccent, 22));
        header->addWidget(icon);
    }
    auto* caption = new QLabel(title, m_panel);
    caption->setObjectName(QStringLiteral("saleSheetTitle"));
    ui::setTextLook(caption, 17, 700, ui::role::kInk);
    header->addWidget(caption, 1);
    auto* close = ss::iconButton(ss::Icon::Close, ui::role::kMuted, QStringLiteral("Close"), m_panel, 20);
    close->setObjectName(QStringLiteral("saleSheetClose"));
    connect(close, &QToolButton::clicked, this, &SaleSheet::closeRequested);
    header->addWidget(close);
    column->addLayout(header);
    column->addWidget(ui::ruleLine(m_panel));
    body->setParent(m_panel);
    column->addWidget(body, 1);
}

QSize SaleSheet::sizeHint() const
{
    QSize hint = m_panel->sizeHint();
    // The share can only raise the height: with 0.5 in an 800 high window, a panel that needs 300
    // asks for 400 and one that needs 520 keeps 520.
    if (m_heightShare > 0 && window())
        hint.setHeight(std::max(hint.height(), int(window()->height() * m_heightShare)));
    return hint;
}

void SaleSheet::mousePressEvent(QMouseEvent* event)
{
    // Beside the panel is outside the sheet.
    if (event->button() == Qt::LeftButton && !m_panel->geometry().contains(event->position().toPoint()))
        emit closeRequested();
    // Accepted for every button and inside the panel too, so that the press does not travel on to
    // a parent widget.
    event->accept();
}

QPointer<OverlayDialog> SaleSheet::open(QWidget* context, SaleSheet* sheet)
{
    QPointer<OverlayDialog> dialog(new OverlayDialog(context, true, OverlayDialog::Placement::Bottom));
    if (sheet->m_heightShare > 0 && context)
        sheet->setMinimumHeight(int(context->window()->height() * sheet->m_heightShare));
    dialog->setContent(sheet);
    // The handler holds a QPointer, which turns null when the dialog is deleted, so a late request
    // does nothing.
    QObject::connect(sheet, &SaleSheet::closeRequested, dialog, [dialog] {
        if (dialog)
            dialog->done();
    });
    dialog->open();
    return dialog;
}

} // namespace orvella::sales
