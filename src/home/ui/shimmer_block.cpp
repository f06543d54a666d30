/*
 * Paints placeholder blocks with a moving light band and arranges them into the loading views. The
 * block's animation writes m_phase and asks for a repaint, and paintEvent turns that phase into
 * the place of the gradient. The view builders nest: the page holds the card and overview views
 * between blocks of its own.
 */
#include "home/ui/shimmer_block.h"

#include "core/ui/endless_animation.h"
#include "core/ui/layout_kit.h"
#include "core/ui/shown_watch.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace orvella::home {

ShimmerBlock::ShimmerBlock(int height, qreal radius, QWidget* parent)
    : QWidget(parent)
    , m_radius(radius)
    , m_animation(ui::endlessAnimation(this, 0.0, 1.0, 1200, [this](const QVariant& value) {
        m_phase = value.toDouble();
        update();
    }))
{
    setObjectName(QStringLiteral("shimmer"));
    if (height > 0)
        setFixedHeight(height);
    // The sweep runs only while the block is before the user (not under a page, not minimised).
    ui::animateWhileShown(m_animation, this);
}

void ShimmerBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    // The gradient is as wide as the box and travels two widths. For a box 100 wide it spans -100
    // to 0 at phase 0, 0 to 100 at 0.5 and 100 to 200 at 1. At both ends the box shows just the
    // edge colour, so starting again at 0 makes no visible jump.
    QLinearGradient sweep(box.left() - box.width() + 2 * box.width() * m_phase, 0,
                          box.left() + 2 * box.width() * m_phase, 0);
    sweep.setColorAt(0, QColor(0xE2, 0xE8, 0xF0));
    sweep.setColorAt(0.5, QColor(0xF1, 0xF5, 0xF9));
    sweep.setColorAt(1, QColor(0xE2, 0xE8, 0xF0));
    QPainterPath path;
    path.addRoundedRect(box, m_radius, m_radius);
    painter.fillPath(path, sweep);
}

namespace {

// Makes one block per height, side by side; only the heights are fixed, the widths come from the
// layout.
QWidget* row(QWidget* parent, std::initializer_list<int> heights)
{
    auto* line = new QWidget(parent);
    auto* layout = ui::row(line, {0, 0, 0, 0}, 12);
    for (int h : heights)
        layout->addWidget(new ShimmerBlock(h, 14, line));
    return line;
}

// A new block named name whose children stand in a column 12 apart, margin all round.
QVBoxLayout* newColumn(QWidget* parent, const QString& name, int margin)
{
    auto* block = new QWidget(parent);
    block->setObjectName(name);
    auto* column = ui::column(block, {margin, margin, margin, margin}, 12);
    return column;
}

} // namespace

QWidget* cardShimmer(QWidget* parent)
{
    QVBoxLayout* column = newColumn(parent, QStringLiteral("cardShimmer"), 0);
    // newColumn returns the layout, so the block it made is reached through it.
    QWidget* block = column->parentWidget();
    column->addWidget(row(block, {90, 90}));
    column->addWidget(row(block, {90, 90}));
    return block;
}

QWidget* overviewShimmer(QWidget* parent)
{
    QVBoxLayout* column = newColumn(parent, QStringLiteral("overviewShimmer"), 0);
    QWidget* block = column->parentWidget();
    column->addWidget(new ShimmerBlock(240, 16, block));
    column->addWidget(row(block, {200, 200}));
    return block;
}

QWidget* pageShimmer(QWidget* parent)
{
    QVBoxLayout* column = newColumn(parent, QStringLiteral("pageShimmer"), 16);
    QWidget* page = column->parentWidget();
    column->addWidget(new ShimmerBlock(80, 20, page));
    column->addWidget(cardShimmer(page));
    column->addWidget(overviewShimmer(page));
    column->addWidget(row(page, {70, 70, 70}));
    column->addWidget(row(page, {70, 70, 70}));
    // Takes the spare height, so the blocks stay together at the top.
    column->addStretch();
    return page;
}

} // namespace orvella::home
