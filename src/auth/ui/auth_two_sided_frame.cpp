#include "auth/ui/auth_two_sided_frame.h"

#include "auth/ui/auth_background.h"
#include "auth/ui/auth_style.h"
#include "auth/ui/auth_welcome_panel.h"
#include "core/widgets/rounded_card.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>

namespace orvella {

namespace {
// Room for the card's shadow (blur 32, 14 downward) inside its widget.
const QMargins kShadowRoom{24, 20, 24, 46};
} // namespace

AuthTwoSidedFrame::AuthTwoSidedFrame(const QString& description, QWidget* form, QWidget* parent)
    : QWidget(parent)
    , m_outer(new QVBoxLayout(this))
    , m_background(new AuthBackground(this, 20))
    , m_scroll(new QScrollArea(m_background))
    , m_card(new RoundedCard)
    , m_cardLayout(new QBoxLayout(QBoxLayout::LeftToRight, m_card))
    , m_panel(new AuthWelcomePanel(description, m_card))
    , m_formSide(new QWidget(m_card))
    , m_formLayout(new QVBoxLayout(m_formSide))
{
    setObjectName(QStringLiteral("authTwoSidedFrame"));
    m_outer->addWidget(m_background);

    auto* backgroundLayout = new QVBoxLayout(m_background);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    backgroundLayout->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(40 - kShadowRoom.left(), 20 - kShadowRoom.top(), 40 - kShadowRoom.right(), 0);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_card, 100);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    m_scroll->setWidget(content);
    content->setAutoFillBackground(false); // setWidget turns it on; the honeycomb shows through

    m_card->setObjectName(QStringLiteral("authCard"));
    m_card->setFill(auth_colors::black(0.2));
    m_card->setRadius(24);
    m_card->setShadowRoom(kShadowRoom);
    m_card->setShadows({BoxShadow{auth_colors::black(0.35), 32, 0, QPointF(0, 14)}});
    m_card->setMaximumWidth(kCardMaxWidth + kShadowRoom.left() + kShadowRoom.right());
    m_card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The card's own margins already keep the shadow's room: the content meets the card's edges.
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(0);
    m_cardLayout->addWidget(m_panel, 5);
    m_cardLayout->addWidget(m_formSide, 6);

    m_formSide->setObjectName(QStringLiteral("authFormSide"));
    m_formLayout->setSpacing(0);
    m_formLayout->addStretch(1);
    form->setParent(m_formSide);
    m_formLayout->addWidget(form);
    m_formLayout->addStretch(1);

    m_wide = false; // forces the first apply
    apply(true);
}

QRect AuthTwoSidedFrame::cardRect() const
{
    const QRect box = m_card->rect().marginsRemoved(kShadowRoom);
    return QRect(m_card->mapTo(this, box.topLeft()), box.size());
}

void AuthTwoSidedFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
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
