/*
 * Builds small labels, frames and pages and gives them their look, mostly through Qt style sheets
 * filled in from the role colours or the caller's. The functions share no state. tint() and css()
 * turn a colour into a style-sheet background, which setBadge() uses; badge() makes the label and
 * leaves the rest to setBadge(), so a new badge and a changed one look the same.
 * paintRoundedFace() paints directly instead and has to run inside the widget's paint event.
 */
#include "core/ui/style_kit.h"

#include "core/ui/endless_bar.h"
#include "core/ui/holding_page.h"
#include "core/ui/theme_roles.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScrollArea>

namespace orvella::ui {

QColor tint(QColor color, qreal alpha)
{
    // Replaces the alpha the colour had rather than multiplying it. The colour is a copy, so the
    // caller's stays as it was.
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

QString css(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

QLabel* badge(const QString& text, const QColor& color, QWidget* parent, const BadgeLook& look)
{
    auto* label = new QLabel(parent);
    // Under QLabel's default automatic format, a text that looks like markup would be rendered as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    if (look.centred)
        label->setAlignment(Qt::AlignCenter);
    setBadge(label, text, color, look);
    return label;
}

void setBadge(QLabel* badge, const QString& text, const QColor& color, const BadgeLook& look)
{
    badge->setText(text);
    badge->setProperty("badgeColor", color);
    // The whole sheet is written anew and nothing of an earlier look is remembered: a call without
    // look returns the badge to radius 8, padding 2 by 8 and an 11 pixel font at weight 700.
    // Alignment is not part of it, so look.centred counts only in badge().
    badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px; padding: %4px %5px;"
                                        " font-size: %6px; font-weight: %7; }")
                             .arg(color.name(), css(tint(color, look.tintAlpha)))
                             .arg(look.radius)
                             .arg(look.paddingVertical)
                             .arg(look.paddingHorizontal)
                             .arg(look.fontSize)
                             .arg(look.weight));
}

QFrame* card(const QString& name, QWidget* parent, int radius)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    // A sheet without a selector would pass its border and background on to the widgets inside the
    // card. The "#name" selector limits it to the frame, so name must not be empty.
    frame->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid %2; border-radius: %3px; }")
                             .arg(name, role::kBorder.name())
                             .arg(radius));
    return frame;
}

QWidget* loadingPage(const QString& name, QWidget* parent, QSize barSize)
{
    auto* bar = endlessBar(nullptr);
    // QSize(160, 6) fixes both sides; QSize(160, 0) fixes only the width.
    if (barSize.height() > 0)
        bar->setFixedSize(barSize);
    else
        bar->setFixedWidth(barSize.width());
    return holdingPage(bar, name, parent);
}

QLabel* centredMessage(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(role::kMuted.name()));
    return label;
}

void makeTransparent(QScrollArea* scroll)
{
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
    // The viewport is a widget of its own that can fill its background, so clearing the scroll
    // area's alone is not enough. Its sheet is bound to its object name to keep it off the
    // content, whose own background, if it has one, still shows.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->viewport()->setObjectName(QStringLiteral("transparentViewport"));
    scroll->viewport()->setStyleSheet(QStringLiteral("#transparentViewport { background: transparent; }"));
}

QFont pixelFont(int pixelSize, int weight)
{
    // A default-constructed QFont is the application's font, so only size and weight are changed
    // here.
    QFont f;
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

void paintRoundedFace(QWidget* widget, qreal radius, const QColor& fill)
{
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath face;
    // Only the rounded shape is filled; the pixels outside its corners are left as they were.
    face.addRoundedRect(QRectF(widget->rect()), radius, radius);
    painter.fillPath(face, fill);
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(role::kBorder.name()));
    return line;
}

QLabel* pageTitle(const QString& text, const QString& name, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    title->setObjectName(name);
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 20px; font-weight: 700;").arg(role::kInk.name()));
    return title;
}

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace orvella::ui
