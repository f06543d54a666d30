/*
 * Draws the title with a short fading bar below it, centred together as one block. One font, with
 * its letter spacing, serves both measuring and drawing, so the size hints, the shortening and the
 * painted text agree.
 */
#include "core/shell/folder_title_block.h"

#include "core/shell/shell_colors.h"
#include "core/widgets/widget_colors.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orvella {

namespace {
constexpr qreal kBarGap = 2;
constexpr qreal kBarWidth = 42;
constexpr qreal kBarHeight = 2.5;
} // namespace

FolderTitleBlock::FolderTitleBlock(QWidget* parent)
    : QWidget(parent)
    , m_font(widget_colors::font(16, 800))
{
    setObjectName(QStringLiteral("headerTitle"));
    m_font.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void FolderTitleBlock::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    setAccessibleName(title);
    // The size hint depends on the text, so the layout has to ask again; update() is still needed
    // because the size may stay the same.
    updateGeometry();
    update();
}

QString FolderTitleBlock::shownText() const
{
    return QFontMetricsF(m_font).elidedText(m_title, Qt::ElideRight, width());
}

QSize FolderTitleBlock::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    // Rounded up, with 2 to spare, so that fractions do not shorten a title at its preferred
    // width: 100.3 becomes 103.
    return QSize(qCeil(metrics.horizontalAdvance(m_title)) + 2, qCeil(metrics.height() + kBarGap + kBarHeight));
}

QSize FolderTitleBlock::minimumSizeHint() const
{
    // Lets a layout squeeze the title down to the bar's width; shownText then ends it with an
    // ellipsis.
    return QSize(int(kBarWidth), sizeHint().height());
}

void FolderTitleBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(m_font);
    const qreal blockHeight = metrics.height() + kBarGap + kBarHeight;
    const qreal top = (height() - blockHeight) / 2;

    painter.setFont(m_font);
    painter.setPen(shell_colors::kTitle);
    painter.drawText(QPointF(0, top + metrics.ascent()), shownText());

    const QRectF bar(0, top + metrics.height() + kBarGap, kBarWidth, kBarHeight);
    QLinearGradient fill(bar.topLeft(), bar.topRight());
    QColor accent = widget_colors::kAccent;
    fill.setColorAt(0, accent);
    // The same colour fades from full strength at the left to 8 percent at the right.
    accent.setAlphaF(0.08f);
    fill.setColorAt(1, accent);
    QPainterPath path;
    // Qt limits a corner radius to half the side, here 1.25, so the bar's ends are fully round.
    path.addRoundedRect(bar, 2, 2);
    painter.fillPath(path, fill);
}

} // namespace orvella
