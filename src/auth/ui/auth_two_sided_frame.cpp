/*
 * Builds the panel and form once, then rearranges the same widgets between side by side and
 * stacked as the frame's width crosses kWideAbove. resizeEvent() turns each new width into a mode,
 * and apply() carries a change of mode to the margins, the card layout and the welcome panel
 * before it emits wideChanged. A resize that stays within one mode leaves all of these settings
 * alone.
 */
#include "auth/ui/auth_two_sided_frame.h"

#include "auth/ui/auth_background.h"
#include "auth/ui/auth_card_page.h"
#include "auth/ui/auth_style.h"
#include "auth/ui/auth_welcome_panel.h"
#include "core/widgets/rounded_card.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace orvella {

using auth_card::kShadowRoom;

AuthTwoSidedFrame::AuthTwoSidedFrame(const QString& description, QWidget* form, QWidget* parent)
    : QWidget(parent)
    , m_outer(new QVBoxLayout(this))
    , m_background(new AuthBackground(this, 20))
    , m_card(new RoundedCard)
    , m_cardLayout(new QBoxLayout(QBoxLayout::LeftToRight, m_card))
    , m_panel(new AuthWelcomePanel(description, m_card))
    , m_formSide(new QWidget(m_card))
    , m_formLayout(new QVBoxLayout(m_formSide))
{
    setObjectName(QStringLiteral("authTwoSidedFrame"));
    m_outer->addWidget(m_background);
    // The card is larger than its visible box by kShadowRoom, so that room is taken off the
    // margins to leave 40 pixels beside the box and 20 above it.
    auth_card::centreOn(m_background, m_card,
                        QMargins(40 - kShadowRoom.left(), 20 - kShadowRoom.top(), 40 - kShadowRoom.right(), 0));

    m_card->setObjectName(QStringLiteral("authCard"));
    auth_card::dress(m_card, auth_colors::black(0.2), 0.35, kCardMaxWidth);
    m_card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The card's own margins already keep the shadow's room: the content meets the card's edges.
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(0);
    m_cardLayout->addWidget(m_panel, 5);
    m_cardLayout->addWidget(m_formSide, 6);

    m_formSide->setObjectName(QStringLiteral("authFormSide"));
    m_formLayout->setSpacing(0);
    // Equal stretches above and below keep the form vertically centred when the panel makes this
    // side taller than the form.
    m_formLayout->addStretch(1);
    form->setParent(m_formSide);
    m_formLayout->addWidget(form);
    m_formLayout->addStretch(1);

    m_wide = false; // forces the first apply
    apply(true);
}

QRect AuthTwoSidedFrame::cardRect() const
{
    // The shadow's room is removed in the card's own coordinates before mapTo(), which needs the
    // card to be a descendant of this frame.
    const QRect box = m_card->rect().marginsRemoved(kShadowRoom);
    return QRect(m_card->mapTo(this, box.topLeft()), box.size());
}

void AuthTwoSidedFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The limit itself counts as narrow: 800 gives false, 801 gives true.
    apply(event->size().width() > kWideAbove);
}

void AuthTwoSidedFrame::apply(bool wide)
{
    if (wide == m_wide)
        return;
    m_wide = wide;
    if (wide)
        m_outer->setContentsMargins(16, 16, 24, 16);
    else
        m_outer->setContentsMargins(12, 12, 18, 12);
    m_cardLayout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Items 0 and 1 are the panel and the form, in the order they were added. Stacked, a 5 to 6
    // split would divide the height regardless of content, so both stretches drop to 0.
    m_cardLayout->setStretch(0, wide ? 5 : 0);
    m_cardLayout->setStretch(1, wide ? 6 : 0);
    m_panel->setWide(wide);
    if (wide)
        m_formLayout->setContentsMargins(48, 28, 48, 28);
    else
        m_formLayout->setContentsMargins(28, 24, 28, 24);
    emit wideChanged(wide);
}

} // namespace orvella
