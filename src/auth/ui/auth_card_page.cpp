/*
 * Gives a card its look and stands it in the middle of a scrolling page over a background. Both
 * functions work on the same shadow room: the card's widget is larger than the card one sees, and
 * widths and margins have to allow for the difference.
 */
#include "auth/ui/auth_card_page.h"

#include "auth/ui/auth_style.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/rounded_card.h"

#include <QBoxLayout>
#include <QScrollArea>

namespace orvella::auth_card {

void dress(RoundedCard* card, const QColor& fill, qreal shadowOpacity, int maxWidth)
{
    card->setFill(fill);
    card->setRadius(24);
    card->setShadowRoom(kShadowRoom);
    card->setShadows({BoxShadow{auth_colors::black(shadowOpacity), 32, 0, QPointF(0, 14)}});
    // The limit applies to the whole widget, shadow room included: 500 asked for gives 500 + 24 +
    // 24 = 548.
    card->setMaximumWidth(maxWidth + kShadowRoom.left() + kShadowRoom.right());
}

QScrollArea* centreOn(QWidget* background, RoundedCard* card, const QMargins& margins)
{
    auto* scroll = new QScrollArea(background);
    auto* backgroundLayout = ui::column(background, {0, 0, 0, 0});
    backgroundLayout->addWidget(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);

    auto* page = new QWidget;
    auto* column = ui::column(page, margins);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // With 100 parts against 1 on each side the card takes nearly all the width until it reaches
    // its maximum; the side stretches then share the rest equally.
    row->addWidget(card, 100);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    scroll->setWidget(page);
    page->setAutoFillBackground(false); // setWidget turns it on; the background shows through
    return scroll;
}

} // namespace orvella::auth_card
