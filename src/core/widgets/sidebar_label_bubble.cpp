/*
 * Shows a label bubble beside an anchor widget as a child of the anchor's window, so scroll areas
 * around the anchor do not clip it. Showing places the bubble and installs event filters on the
 * anchor and its ancestors; their moves and resizes then place it again until hiding removes the
 * filters. Size, placement and painting all start from the same font and paddings, so those must
 * change together.
 */
#include "core/widgets/sidebar_label_bubble.h"

#include "core/widgets/sharp_arrow_bubble_painter.h"
#include "core/widgets/widget_colors.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace orvella {

namespace {
// The painter's shadow blurs by 6 and drops by 3, reaching about 9 below the box, which fits in
// this room.
constexpr int kShadowRoom = 10;
// The left padding includes the 7 taken by the arrow, since the bubble's body starts at x = 7.
constexpr qreal kLeft = 15, kTop = 6.5, kRight = 14, kBottom = 6.5;

QFont bubbleFont()
{
    QFont f = widget_colors::font(12.5, 700);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    return f;
}
} // namespace

SidebarLabelBubble::SidebarLabelBubble(const QString& label, QWidget* anchor)
    : QWidget(anchor ? anchor->window() : nullptr), _label(label), _anchor(anchor)
{
    setObjectName(QStringLiteral("sidebarLabelBubble"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

QSize SidebarLabelBubble::bubbleSize() const
{
    const QFontMetricsF metrics(bubbleFont());
    const qreal w = kLeft + metrics.horizontalAdvance(_label) + kRight;
    const qreal h = kTop + metrics.height() + kBottom;
    return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
}

QRect SidebarLabelBubble::bubbleGeometry() const
{
    return geometry().adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
}

void SidebarLabelBubble::reposition()
{
    // The anchor may be gone by now, and a bubble made without an anchor has no parent to map
    // into.
    if (!_anchor || !parentWidget())
        return;
    const QPoint centreRight(_anchor->width(), _anchor->height() / 2);
    const QPoint at = _anchor->mapTo(parentWidget(), centreRight) + QPoint(10, 0);
    const QSize box = bubbleSize();
    // Shifts by the shadow room so that the box, not the widget, lands beside the anchor. A 60 x
    // 40 anchor at (0, 100) gives at = (70, 120); an 80 x 30 box then gets the geometry (60, 95,
    // 100, 50), its own left edge at 70 and its middle at 120.
    setGeometry(at.x() - kShadowRoom, at.y() - box.height() / 2 - kShadowRoom,
                box.width() + 2 * kShadowRoom, box.height() + 2 * kShadowRoom);
}

void SidebarLabelBubble::watchAnchorChain(bool watch)
{
    // Old filters go first, so showing twice in a row leaves no stale ones; entries whose widget
    // has died read as null.
    for (const auto& w : std::as_const(_watched))
        if (w)
            w->removeEventFilter(this);
    _watched.clear();
    if (!watch)
        return;
    // Scrolling moves an ancestor and sends the anchor itself no Move event, so the whole chain is
    // watched. The window is left out, as moving it changes no position inside it.
    for (QWidget* w = _anchor; w && w != parentWidget(); w = w->parentWidget()) {
        w->installEventFilter(this);
        _watched.append(w);
    }
}

bool SidebarLabelBubble::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        reposition();
    return QWidget::eventFilter(watched, event);
}

void SidebarLabelBubble::showBeside()
{
    reposition();
    watchAnchorChain(true);
    show();
    raise();
}

void SidebarLabelBubble::hideBubble()
{
    watchAnchorChain(false);
    hide();
}

void SidebarLabelBubble::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.translate(kShadowRoom, kShadowRoom);
    const QSizeF box = bubbleSize();
    SharpArrowBubblePainter().paint(painter, box);
    painter.setPen(Qt::white);
    painter.setFont(bubbleFont());
    painter.drawText(QRectF(kLeft, kTop, box.width() - kLeft - kRight + 1,
                            box.height() - kTop - kBottom),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _label);
}

} // namespace orvella
