#include "auth/ui/auth_single_card_frame.h"

#include "auth/ui/auth_background.h"
#include "auth/ui/auth_card_header.h"
#include "auth/ui/auth_style.h"
#include "core/ui/app_theme.h"
#include "core/widgets/rounded_card.h"

#include <QBoxLayout>
#include <QScrollArea>

namespace orvella {

namespace {
const QMargins kShadowRoom{24, 20, 24, 46};
} // namespace

AuthSingleCardFrame::AuthSingleCardFrame(QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_card(new RoundedCard)
    , m_content(content)
{
    setObjectName(QStringLiteral("authSingleCardFrame"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* background = new AuthBackground(this);
    outer->addWidget(background);

    auto* backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(background);
    backgroundLayout->addWidget(scroll);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);

    auto* area = new QWidget;
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(qMax(0, 20 - kShadowRoom.left()), qMax(0, 24 - kShadowRoom.top()),
                               qMax(0, 20 - kShadowRoom.right()), 0);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_card, 100);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    scroll->setWidget(area);
    area->setAutoFillBackground(false); // setWidget turns it on; the honeycomb shows through

    m_card->setObjectName(QStringLiteral("authSingleCard"));
    m_card->setFill(ui::lightTheme().pageBackground);
    m_card->setRadius(24);
    m_card->setShadowRoom(kShadowRoom);
    m_card->setShadows({BoxShadow{auth_colors::black(0.15), 32, 0, QPointF(0, 14)}});
    m_card->setMaximumWidth(kCardMaxWidth + kShadowRoom.left() + kShadowRoom.right());
    auto* cardLayout = new QVBoxLayout(m_card);
    // The card's own margins already keep the shadow's room: the band runs edge to edge.
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    cardLayout->addWidget(new AuthCardHeader(24, m_card));
    auto* body = new QWidget(m_card);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(30, 30, 30, 30);
    content->setParent(body);
    bodyLayout->addWidget(content);
    cardLayout->addWidget(body);
}

} // namespace orvella
