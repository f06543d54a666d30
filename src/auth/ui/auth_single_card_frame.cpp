/*
 * Puts a screen's content into a single card over the auth background. The constructor does all
 * the work: it centres the card on a scrolling page, dresses it, then stacks the header band and a
 * padded body holding the content.
 */
#include "auth/ui/auth_single_card_frame.h"

#include "auth/ui/auth_background.h"
#include "auth/ui/auth_card_header.h"
#include "auth/ui/auth_card_page.h"
#include "core/ui/app_theme.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/rounded_card.h"

#include <QBoxLayout>

namespace orvella {

using auth_card::kShadowRoom;

AuthSingleCardFrame::AuthSingleCardFrame(QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_card(new RoundedCard)
    , m_content(content)
{
    setObjectName(QStringLiteral("authSingleCardFrame"));
    auto* outer = ui::column(this, {0, 0, 0, 0});
    auto* background = new AuthBackground(this);
    outer->addWidget(background);
    // The card's widget already carries its shadow room, so that is taken off the margins: the top
    // gets 24 - 20 = 4, while the sides would be 20 - 24 and stop at 0.
    auth_card::centreOn(background, m_card,
                        QMargins(qMax(0, 20 - kShadowRoom.left()), qMax(0, 24 - kShadowRoom.top()),
                                 qMax(0, 20 - kShadowRoom.right()), 0));

    m_card->setObjectName(QStringLiteral("authSingleCard"));
    auth_card::dress(m_card, ui::lightTheme().pageBackground, 0.15, kCardMaxWidth);
    auto* cardLayout = new QVBoxLayout(m_card);
    // The card's own margins already keep the shadow's room: the band runs edge to edge.
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    // The 24 has to equal the radius that dress gives the card, or the band's corners would not
    // follow the card's.
    cardLayout->addWidget(new AuthCardHeader(24, m_card));
    auto* body = new QWidget(m_card);
    auto* bodyLayout = ui::column(body, {30, 30, 30, 30});
    content->setParent(body);
    bodyLayout->addWidget(content);
    cardLayout->addWidget(body);
}

} // namespace orvella
