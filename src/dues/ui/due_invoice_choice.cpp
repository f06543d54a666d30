/*
 * Shows the invoice drop-down with the style sheet's arrow taken out and one of two marks at its
 * right end: a small tool button once an invoice is chosen, otherwise a chevron painted over the
 * combo box. showChosen switches between them, and the button's own visibility is the only record
 * of which applies. A click on the button is not handled here; the owner reaches it through
 * clearButton().
 */
#include "dues/ui/due_invoice_choice.h"

#include "core/ui/theme_roles.h"
#include "dues/ui/due_style.h"

#include <QPainter>
#include <QToolButton>

namespace orvella::dues {

namespace st = due_style;

InvoiceChoice::InvoiceChoice(QWidget* parent)
    : QComboBox(parent)
    , m_clear(new QToolButton(this))
{
    setFixedHeight(48);
    setCursor(Qt::PointingHandCursor);
    // The radius of 24 is half the fixed height of 48, which rounds the ends fully. The right
    // padding of 40 keeps the text off the clear button, which takes 24 + 14 = 38 pixels there.
    setStyleSheet(QStringLiteral("QComboBox { background: white; border: 1px solid %1; border-radius: 24px;"
                                 " padding: 0 40px 0 18px; color: %2; font-size: 14px; }"
                                 "QComboBox:focus { border: 1.5px solid %3; }"
                                 "QComboBox::drop-down { width: 0; border: none; }"
                                 "QComboBox::down-arrow { image: none; width: 0; }")
                      .arg(ui::role::kBorder.name(), ui::role::kInk.name(), ui::role::kAccent.name()));
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, ui::role::kMuted);
    setPalette(palette);
    m_clear->setObjectName(QStringLiteral("dueInvoiceClear"));
    m_clear->setIcon(QIcon(st::pixmap(st::Icon::Close, ui::role::kDanger, 14)));
    m_clear->setIconSize(QSize(14, 14));
    m_clear->setAutoRaise(true);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setToolTip(QStringLiteral("Clear"));
    // Without focus of its own the button is no extra Tab stop, and a click on it leaves the focus
    // where it was.
    m_clear->setFocusPolicy(Qt::NoFocus);
    m_clear->hide();
}

void InvoiceChoice::showChosen(bool chosen)
{
    m_clear->setVisible(chosen);
    update();
}

void InvoiceChoice::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    const QSize size(24, 24);
    m_clear->setGeometry(width() - size.width() - 14, (height() - size.height()) / 2, size.width(), size.height());
}

void InvoiceChoice::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    // The chevron is drawn last, over the finished combo box, and is left out here so that it does
    // not show beneath the button.
    if (m_clear->isVisible())
        return;
    QPainter painter(this);
    const int size = 16;
    painter.drawPixmap(width() - size - 18, (height() - size) / 2,
        st::pixmap(st::Icon::ChevronRight, ui::role::kMuted, size).transformed(QTransform().rotate(90)));
}

} // namespace orvella::dues
