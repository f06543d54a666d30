/*
 * Builds captioned value tiles and the wrapping container that lays them out. A tile keeps its
 * full text and cuts a fresh one-line version of it at every resize, so widening brings the text
 * back. The container suggests room for three tiles but accepts less, and takes its height from
 * the width it gets.
 */
#include "products/ui/batch_tiles.h"

#include "core/ui/layout_kit.h"
#include "products/ui/widgets/product_style.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace orvella::products {

BatchInfoTile::BatchInfoTile(const QString& name, const QString& label, const QString& value, int width,
    bool highlight, QWidget* parent)
    : QFrame(parent)
    , m_value(value)
{
    setObjectName(name);
    setFixedWidth(width);
    // Tile names hold blanks and slashes ("tile-SKU / Code"): the style picks the tile by a
    // property instead.
    setProperty("infoTile", true);
    setStyleSheet(QStringLiteral(
        "QFrame[infoTile=\"true\"] { background: %1; border: 1px solid %2; border-radius: 12px; }")
                      .arg(highlight ? ui::css(ui::tint(ui::role::kAccent, 0.08)) : ui::role::kSurface.name(),
                          highlight ? ui::css(ui::tint(ui::role::kAccent, 0.25)) : ui::role::kBorder.name()));
    auto* column = ui::column(this, {12, 9, 12, 9}, 3);
    auto* caption = new QLabel(label, this);
    caption->setStyleSheet(
        QStringLiteral("color: %1; font-size: 12px; border: none; background: transparent;")
            .arg(ui::role::kMuted.name()));
    m_valueLabel = new QLabel(value, this);
    m_valueLabel->setObjectName(name + QStringLiteral("Value"));
    m_valueLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; font-weight: %2; border: none;"
                                               " background: transparent;")
                                    .arg(highlight ? ui::role::kAccent.name() : ui::role::kInk.name(),
                                        highlight ? QStringLiteral("800") : QStringLiteral("600")));
    m_valueLabel->setToolTip(value);
    column->addWidget(caption);
    column->addWidget(m_valueLabel);
}

QSize BatchInfoTile::sizeHint() const
{
    // The width fixed in the constructor is also the minimum width, so a long value does not widen
    // the tile; only the height comes from the layout.
    return { minimumWidth(), QFrame::sizeHint().height() };
}

void BatchInfoTile::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // One line, cut with an ellipsis (the label keeps the whole value in its tooltip).
    const int room = qMax(0, event->size().width() - 24);
    // Cuts from m_value, not from the label's already shortened text. The 24 is the left and right
    // margins of 12: a tile 200 wide leaves 176.
    m_valueLabel->setText(m_valueLabel->fontMetrics().elidedText(m_value, Qt::ElideRight, room));
}

QSize BatchTileWrap::sizeHint() const
{
    // Three tiles and two gaps: tiles of 200 with a gap of 12 ask for 624. The first tile's width
    // stands for the others.
    const int width = widgets().isEmpty() ? 0 : widgets().first()->sizeHint().width() * 3 + 2 * gap();
    return { width, heightForWidth(width) };
}

QSize BatchTileWrap::minimumSizeHint() const
{
    // Zero lets a parent go narrower than the three-tile hint, so the tiles wrap instead of
    // holding the window wide.
    return { 0, 0 };
}

} // namespace orvella::products
