/*
 * Draws one figure of the dashboard as a card and a turning arc as a progress mark. Both keep only
 * plain fields: setValue and the animation's callback store the new value and call update(), and
 * paintEvent later draws from what is stored. The card's two looks share the tinted icon square
 * and differ in layout and font sizes.
 */
#include "home/ui/dashboard_tiles.h"

#include "core/ui/endless_animation.h"
#include "core/ui/shown_watch.h"
#include "home/ui/home_sections.h"
#include "home/ui/home_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace orvella::home {

namespace {

// The corner radius and the glyph follow the square's side: 36 gives a radius of 9 and a glyph of
// 21 (21.6 cut down), 30 gives 7.5 and 18.
void paintTintedSquare(QPainter& painter, const QRectF& square, glyphs::Glyph glyph, const QColor& accent)
{
    QColor wash = accent;
    wash.setAlphaF(0.12f);
    QPainterPath box;
    box.addRoundedRect(square, square.width() / 4, square.width() / 4);
    painter.fillPath(box, wash);
    const int size = int(square.width() * 0.6);
    const QPixmap picture = glyphs::pixmap(glyph, accent, size);
    const QRectF target(square.center().x() - size / 2.0, square.center().y() - size / 2.0, size, size);
    // The source rectangle counts in the pixmap's own pixels, so a picture with more pixels than
    // size is still drawn whole, scaled into the target.
    painter.drawPixmap(target, picture, QRectF(QPointF(0, 0), picture.size()));
}

} // namespace

FigureCard::FigureCard(Look look, const QString& title, glyphs::Glyph glyph, const QColor& accent, QWidget* parent)
    : HomeCard(parent)
    , m_look(look)
    , m_title(title)
    , m_glyph(glyph)
    , m_accent(accent)
{
    setObjectName(look == Look::Headline ? QStringLiteral("headlineCard") : QStringLiteral("statTile"));
    setAccessibleName(title);
}

void FigureCard::setValue(const QString& value)
{
    m_value = value;
    update();
}

void FigureCard::paintEvent(QPaintEvent* event)
{
    // The card goes first because the square and the texts lie on top of it.
    HomeCard::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_look == Look::Headline) {
        const QRectF box = boxRect().adjusted(14, 12, -14, -12);
        const QRectF picture(box.right() - 36, box.top(), 36, 36);
        paintTintedSquare(painter, picture, m_glyph, m_accent);
        painter.setPen(style::kSlate);
        drawFitted(painter, QRectF(box.left(), box.top(), picture.left() - box.left() - 8, 36), m_title,
                   style::pixelFont(14, QFont::DemiBold), 9, Qt::AlignLeft | Qt::AlignTop);
        painter.setPen(style::kInk);
        drawFitted(painter, QRectF(box.left(), picture.bottom(), box.width(), box.bottom() - picture.bottom()),
                   m_value, style::pixelFont(26, QFont::ExtraBold), 12, Qt::AlignLeft | Qt::AlignBottom);
        return;
    }
    const QRectF box = boxRect().adjusted(12, 10, -12, -10);
    paintTintedSquare(painter, QRectF(box.left(), box.top(), 30, 30), m_glyph, m_accent);
    // The icon's 30 plus a gap of 6; title and value share the rest evenly. A box 80 high leaves
    // 22 for each.
    const qreal textTop = box.top() + 36;
    const qreal half = (box.bottom() - textTop) / 2;
    painter.setPen(style::kSlate);
    drawFitted(painter, QRectF(box.left(), textTop, box.width(), half), m_title, style::pixelFont(12, QFont::Medium), 8,
               Qt::AlignLeft | Qt::AlignVCenter);
    painter.setPen(style::kInk);
    drawFitted(painter, QRectF(box.left(), textTop + half, box.width(), half), m_value,
               style::pixelFont(17, QFont::ExtraBold), 9, Qt::AlignLeft | Qt::AlignVCenter);
}

BusySpinner::BusySpinner(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("busySpinner"));
    setFixedSize(36, 36);
    QVariantAnimation* spin = ui::endlessAnimation(this, 0.0, 360.0, 1000, [this](const QVariant& value) {
        m_angle = value.toDouble();
        update();
    });
    ui::animateWhileShown(spin, this);
}

void BusySpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(style::kDarkAccent, 3.5, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts sixteenths of a degree, counterclockwise when positive, so the minus turns
    // the mark clockwise: m_angle 90 starts at -1440. The inset of 4 keeps the 3.5 wide pen inside
    // the widget.
    painter.drawArc(QRectF(rect()).adjusted(4, 4, -4, -4), int(-m_angle * 16), 270 * 16);
}

} // namespace orvella::home
