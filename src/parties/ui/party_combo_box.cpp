/*
 * Restyles a combo box and paints its arrow by hand. The style sheet removes the built-in arrow,
 * and paintEvent draws a chevron in its place unless it is switched off. One extra widget can sit
 * at the same end; it is placed when handed over and again on every resize, as no layout looks
 * after it.
 */
#include "parties/ui/party_combo_box.h"

#include "core/ui/theme_roles.h"
#include "parties/ui/party_style.h"

#include <QPainter>

namespace orvella::parties {

namespace ps = party_style;

PartyComboBox::PartyComboBox(int radius, int height, QWidget* parent)
    : QComboBox(parent)
{
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    // The right padding of 34 keeps long texts clear of the chevron, which takes 16 + 14 = 30 from
    // the right edge.
    setStyleSheet(QStringLiteral("QComboBox { background: white; border: 1px solid %1; border-radius: %2px;"
                                 " padding: 0 34px 0 14px; color: %3; font-size: 14px; }"
                                 "QComboBox:focus { border-color: %4; }"
                                 "QComboBox::drop-down { width: 0; border: none; }"
                                 "QComboBox::down-arrow { image: none; width: 0; }")
                      .arg(ui::role::kBorder.name())
                      .arg(radius)
                      .arg(ui::role::kInk.name(), ui::role::kAccent.name()));
    // The sheet sets only the colour of normal text; the hint's colour comes from the palette.
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, ui::role::kMuted);
    setPalette(palette);
}

void PartyComboBox::setArrowShown(bool shown)
{
    m_arrow = shown;
    update();
}

void PartyComboBox::setTrailing(QWidget* widget)
{
    m_trailing = widget;
    // Moving a widget to a new parent hides it in Qt, so a caller whose widget had another parent
    // must show it again.
    widget->setParent(this);
    placeTrailing();
}

void PartyComboBox::placeTrailing()
{
    if (!m_trailing)
        return;
    const QSize size = m_trailing->sizeHint();
    // In a box of 180 by 42, a 24 by 24 widget lands at x = 180 - 24 - 8 = 148 and y = 9.
    m_trailing->setGeometry(width() - size.width() - 8, (height() - size.height()) / 2, size.width(), size.height());
}

void PartyComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    placeTrailing();
}

void PartyComboBox::paintEvent(QPaintEvent* event)
{
    // The base class paints first; its background would otherwise cover the chevron.
    QComboBox::paintEvent(event);
    if (!m_arrow)
        return;
    QPainter painter(this);
    const int size = 16;
    painter.drawPixmap(width() - size - 14, (height() - size) / 2,
        ps::pixmap(ps::Icon::ChevronDown, ui::role::kMuted, size));
}

} // namespace orvella::parties
