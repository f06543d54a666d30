/*
 * Draws one selectable currency tile by hand and makes it behave as a button. setMarked() changes
 * the state and schedules a repaint, and paintEvent() derives the fill, border, font and arrow
 * colour from the mark and the focus.
 */
#include "settings/ui/currency_tile.h"

#include "core/ui/theme_roles.h"
#include "settings/ui/settings_icons.h"
#include "settings/ui/settings_style.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace orvella::settings {

CurrencyTile::CurrencyTile(const QString& name, const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , m_name(name)
{
    setText(label);
    setObjectName(QStringLiteral("currencyTile:") + name);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(52);
}

void CurrencyTile::setMarked(bool marked)
{
    m_marked = marked;
    update();
}

void CurrencyTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the pen, which is centred on the path: at width 2 it reaches 1
    // pixel outward and would otherwise be cut off.
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath path;
    path.addRoundedRect(box, 12, 12);
    QColor tint = ui::role::kPrimary;
    tint.setAlphaF(0.08f);
    painter.fillPath(path, m_marked ? tint : QColor(Qt::white));
    const bool focused = hasFocus();
    // The mark outranks the focus: 2.0 when marked, 1.5 when just focused, else 1.0.
    painter.setPen(QPen(m_marked || focused ? ui::role::kPrimary : ui::role::kBorder,
        m_marked ? 2.0 : (focused ? 1.5 : 1.0)));
    painter.drawPath(path);
    // The 40 pixels on the right keep the text off the arrow, which starts 30 pixels from the
    // edge.
    const QRect textBox = rect().adjusted(16, 0, -40, 0);
    painter.setFont(style::font(14, m_marked ? 700 : 500));
    painter.setPen(m_marked ? ui::role::kPrimary : ui::role::kInk);
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
        painter.fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
    const QPixmap arrow
        = settingsIcon(QStringLiteral("chevron"), m_marked ? ui::role::kPrimary : ui::role::kMuted, 16);
    painter.drawPixmap(QPointF(width() - 30, (height() - 16) / 2.0), arrow);
}

void CurrencyTile::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

} // namespace orvella::settings
