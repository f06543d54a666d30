/*
 * Builds one branch card completely in its constructor and turns mouse and key input on it into
 * signals. The card keeps its own copies of the branch, the current flag and the menu keys, and
 * changes no branch itself: whoever is connected to tapped, menuAction and moveRequested decides
 * what follows. A menu pick and the Delete key leave through the same signal with the same key.
 * There is no way to update a card, so changed data needs a new one.
 */
#include "users/ui/branch_card.h"

#include "core/ui/layout_kit.h"
#include "core/ui/style_kit.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"
#include "users/ui/users_style.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::users {

namespace {
constexpr char kNoAddress[] = "No address provided";
constexpr char kNoName[] = "n/a";
} // namespace

BranchCard::BranchCard(const BranchData& branch, bool isCurrent, const QStringList& menuEntries,
    const Texts& texts, QWidget* parent)
    : QFrame(parent)
    , m_branch(branch)
    , m_current(isCurrent)
    , m_entries(menuEntries)
{
    setObjectName(QStringLiteral("branchCard"));
    setProperty("current", isCurrent);
    // Both Tab and a click give the card focus, which keyPressEvent and the :focus style depend
    // on.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
    const QString frame = isCurrent ? QStringLiteral("2px solid %1").arg(ui::role::kSuccess.name())
                                    : QStringLiteral("1px solid %1").arg(ui::role::kBorder.name());
    // The id selector keeps the frame and background on the card; a bare declaration would pass
    // down to the labels inside it.
    setStyleSheet(QStringLiteral("#branchCard { background: white; border: %1; border-radius: 14px; }"
                                 "#branchCard:focus { background: #F0F9FF; }")
                      .arg(frame));

    auto* row = ui::row(this, {16, 12, 10, 12}, 14);

    auto* badge = new QLabel(this);
    badge->setObjectName(QStringLiteral("branchCardIcon"));
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    const QColor tone = isCurrent ? ui::role::kSuccess : ui::role::kPrimary;
    QColor tint = tone;
    tint.setAlphaF(0.12f);
    // HexArgb writes the 12 % alpha into the colour string; plain name() would drop it and give a
    // solid disc. The radius of 22 is half the 44 pixel side, which makes the badge a circle.
    badge->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 22px;").arg(tint.name(QColor::HexArgb)));
    badge->setPixmap(style::pixmap(isCurrent ? style::Icon::CheckCircle : style::Icon::Shop, tone, 24));
    row->addWidget(badge, 0, Qt::AlignTop);

    auto* texts_ = ui::column(nullptr, 3);
    auto* nameRow = ui::row(nullptr, 8);
    auto* name = ui::plainLabel(branch.name.value_or(QString::fromLatin1(kNoName)), this);
    name->setObjectName(QStringLiteral("branchCardName"));
    ui::setTextLook(name, 15, 700, ui::role::kInk);
    nameRow->addWidget(name);
    if (isCurrent) {
        auto* current = ui::plainLabel(texts.current, this);
        current->setObjectName(QStringLiteral("branchCardCurrent"));
        current->setStyleSheet(
            QStringLiteral("color: white; background: %1; border-radius: 9px; padding: 1px 8px;"
                           " font-size: 11px; font-weight: 600;")
                .arg(ui::role::kSuccess.name()));
        nameRow->addWidget(current);
    }
    nameRow->addStretch(1);
    texts_->addLayout(nameRow);

    // An absent and an empty address both give the placeholder, so the dereference is reached only
    // when there is a value.
    const QString addressText
        = branch.address.value_or(QString()).isEmpty() ? QString::fromLatin1(kNoAddress) : *branch.address;
    auto* address = ui::plainLabel(QString(), this);
    address->setObjectName(QStringLiteral("branchCardAddress"));
    address->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(ui::role::kMuted.name()));
    address->setToolTip(addressText);
    // The cut is made once, at 520 pixels, whatever width the card gets later; the tooltip and the
    // "fullText" property keep the whole address.
    address->setText(address->fontMetrics().elidedText(addressText, Qt::ElideRight, 520));
    address->setProperty("fullText", addressText);
    texts_->addWidget(address);
    if (!branch.phone.value_or(QString()).isEmpty()) {
        auto* phone = ui::plainLabel(*branch.phone, this);
        phone->setObjectName(QStringLiteral("branchCardPhone"));
        phone->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(ui::role::kMuted.name()));
        texts_->addWidget(phone);
    }
    // The stretch gives the texts all spare width and so holds the menu button at the right edge.
    row->addLayout(texts_, 1);

    m_menuButton = new QToolButton(this);
    m_menuButton->setObjectName(QStringLiteral("branchCardMenu"));
    m_menuButton->setIcon(style::icon(style::Icon::More, ui::role::kMuted));
    m_menuButton->setIconSize(QSize(20, 20));
    m_menuButton->setAutoRaise(true);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setToolTip(QStringLiteral("More"));
    m_menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    // setMenu() does not take ownership, so the button is made the parent and the menu goes with
    // it.
    auto* menu = new QMenu(m_menuButton);
    menu->setObjectName(QStringLiteral("branchCardMenuList"));
    for (const QString& entry : m_entries) {
        QAction* action = nullptr;
        if (entry == u"view")
            action = menu->addAction(style::icon(style::Icon::Eye, ui::role::kMuted), texts.view);
        else if (entry == u"edit")
            action = menu->addAction(style::icon(style::Icon::Edit, ui::role::kPrimary), texts.edit);
        else if (entry == u"delete")
            action = menu->addAction(style::icon(style::Icon::Delete, ui::role::kDanger), texts.remove);
        // A key that is none of the three adds no entry.
        if (!action)
            continue;
        action->setObjectName(entry);
        action->setData(entry);
        // The signal carries the key, such as "edit", not the visible text, so receivers do not
        // depend on the language.
        connect(action, &QAction::triggered, this, [this, entry] { Q_EMIT menuAction(entry); });
    }
    // The delete entry carries the red icon.
    menu->setStyleSheet(QStringLiteral("QMenu::item { padding: 6px 18px; }"));
    m_menuButton->setMenu(menu);
    row->addWidget(m_menuButton, 0, Qt::AlignTop);
}

void BranchCard::mouseReleaseEvent(QMouseEvent* event)
{
    // A press on the card that is dragged off and released outside has a position beyond rect()
    // and is no tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        Q_EMIT tapped();
        event->accept();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void BranchCard::keyPressEvent(QKeyEvent* event)
{
    // The cases that return skip the base class, which leaves the event accepted; otherwise Up and
    // Down would go on to a parent scroll area and scroll it as well.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Q_EMIT tapped();
        return;
    case Qt::Key_Delete:
        // The key obeys the same entry list as the menu: without "delete" it is swallowed and
        // nothing is asked.
        if (m_entries.contains(QStringLiteral("delete")))
            Q_EMIT menuAction(QStringLiteral("delete"));
        return;
    case Qt::Key_Up:
        // The card does not know its position, so it sends only a step for the receiver to add to
        // its index.
        Q_EMIT moveRequested(-1);
        return;
    case Qt::Key_Down:
        Q_EMIT moveRequested(1);
        return;
    default:
        break;
    }
    QFrame::keyPressEvent(event);
}

} // namespace orvella::users
