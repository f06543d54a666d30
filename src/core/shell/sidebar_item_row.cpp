/*
 * Draws one sidebar row from a label, icon, font and selected state that are fixed at
 * construction, so a change of selection takes a new row. Painting and shownLabel() share
 * labelBox(), so the text reported is the text drawn.
 */
#include "core/shell/sidebar_item_row.h"

#include "core/shell/shell_colors.h"
#include "core/widgets/widget_colors.h"

#include <QFontMetricsF>
#include <QPainter>

namespace orvella {

namespace {
constexpr int kPadX = 14;
constexpr int kIcon = 22;
constexpr int kGap = 14;
} // namespace

SidebarItemRow::SidebarItemRow(const SidebarItem& item, bool selected, QWidget* parent)
    : QWidget(parent)
    , m_label(item.label)
    , m_selected(selected)
    , m_icon(shell_glyphs::icon(item.icon, shell_colors::kGold))
    , m_font(widget_colors::font(14, selected ? 700 : 500))
{
    // The spacing is part of the font that both measures and draws, so the ellipsis allows for it.
    m_font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    setFixedHeight(46);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRectF SidebarItemRow::labelBox() const
{
    // The label starts at 14 + 22 + 14 = 50; a row 200 wide leaves it 136, and one of 64 or less
    // leaves it 0.
    const qreal left = kPadX + kIcon + kGap;
    return QRectF(left, 0, std::max<qreal>(0, width() - left - kPadX), height());
}

QString SidebarItemRow::shownLabel() const
{
    return QFontMetricsF(m_font).elidedText(m_label, Qt::ElideRight, labelBox().width());
}

void SidebarItemRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_icon.paint(&painter, QRect(kPadX, (height() - kIcon) / 2, kIcon, kIcon));
    painter.setFont(m_font);
    painter.setPen(m_selected ? shell_colors::kSelectedLabel : shell_colors::whiteAt(0.7));
    painter.drawText(labelBox(), Qt::AlignVCenter | Qt::AlignLeft, shownLabel());
}

} // namespace orvella
