// The two layouts of the party form: the full page and the compact embedded form.

#include "core/ui/layout_kit.h"
#include "parties/ui/add_party.h"

#include "core/ui/panel_parts.h"
#include "core/ui/style_kit.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/l10n/s.h"
#include "parties/ui/balance_type_switch.h"
#include "parties/ui/party_address_section.h"
#include "parties/ui/party_avatar_picker.h"
#include "parties/ui/party_save_button.h"
#include "parties/ui/party_style.h"
#include "parties/ui/party_type_chips.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvella::parties {

namespace ps = party_style;

namespace {

constexpr char kAddSubtitle[] = "Enter customer details, contact info and opening balances";
constexpr char kEditSubtitle[] = "Update profile information and billing addresses";

QLabel* iconLabel(ps::Icon icon, const QColor& color, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(ps::pixmap(icon, color, size));
    return label;
}

// A captioned group of the full form: the caption over its content.
QWidget* section(const QString& title, QLayout* content, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = ui::column(box, {0, 0, 0, 0}, 6);
    column->addWidget(ps::caption(title, box));
    column->addLayout(content);
    return box;
}

// The content must have its object name before this call, since the selector is built from it:
// "addPartyPage" gives "#addPartyPage { background: transparent; }". Naming the widget keeps the
// rule off its children. The call replaces a style sheet set on the content earlier.
QScrollArea* scrolling(QWidget* content, QWidget* parent)
{
    auto* scroll = ui::scrollArea(parent);
    ui::makeTransparent(scroll);
    content->setStyleSheet(QStringLiteral("#%1 { background: transparent; }").arg(content->objectName()));
    // The scroll area takes ownership of the content, which is why buildPage can create its page
    // without a parent.
    scroll->setWidget(content);
    return scroll;
}

} // namespace

// Also creates m_save, which handleSaveCustomer uses without a null check. Each of the two layouts
// therefore has to call this once while the form is being constructed.
QWidget* AddParty::buildButtons()
{
    const S& s = S::of(this);
    auto* row = new QWidget(this);
    auto* layout = ui::row(row, {0, 0, 0, 0}, 10);
    auto* cancelButton = ps::secondaryButton(s.cancel(), row);
    cancelButton->setObjectName(QStringLiteral("partyCancelButton"));
    const bool update = isEditing() && !isInline();
    // The compact form reads "Save" with a check mark. A page shows "Update" with a check mark
    // when editing, and "Save" with a plus when adding.
    m_save = new PartySaveButton(update ? s.update() : s.save(),
                                 ps::icon(update || isInline() ? ps::Icon::Check : ps::Icon::Plus, Qt::white), row);
    m_save->setObjectName(QStringLiteral("partySaveButton"));
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_save, &QPushButton::clicked, this, [this] { handleSaveCustomer(); });
    // In the compact form equal stretch gives both buttons half of the width; on the page the
    // leading stretch pushes them to the right at their natural size.
    if (isInline()) {
        layout->addWidget(cancelButton, 1);
        layout->addWidget(m_save, 1);
    } else {
        layout->addStretch(1);
        layout->addWidget(cancelButton);
        layout->addWidget(m_save);
    }
    return row;
}

QWidget* AddParty::buildInline()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("addPartyInline"));
    auto* column = ui::column(content, {2, 2, 2, 8}, 4);
    // Adding a field to this layout moves it from the form, its first parent, into content, so it
    // scrolls along with the rest.
    column->addWidget(m_name);
    column->addWidget(m_phone);
    column->addWidget(m_email);
    column->addSpacing(6);
    column->addWidget(ps::caption(QStringLiteral("TYPE"), content));
    column->addWidget(m_types);
    column->addSpacing(12);
    column->addWidget(buildButtons());
    // Takes up the spare height, so the fields stay together at the top when the panel is taller
    // than they need.
    column->addStretch(1);
    return scrolling(content, this);
}

// Places widgets that the constructor has already made, so it has to run after the page's fields
// are set and is not meant for the compact form. What it returns is the scroll area around the
// page, not the page itself.
QWidget* AddParty::buildPage()
{
    const S& s = S::of(this);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("addPartyPage"));
    auto* outer = ui::column(page, {24, 16, 24, 16}, 12);

    auto* titleBar = ui::row(nullptr, 10);
    titleBar->addWidget(iconLabel(ps::Icon::People, ui::role::kAccent, 26, page));
    auto* title = ui::pageTitle(s.addParty(), QStringLiteral("addPartyTitle"), page);
    titleBar->addWidget(title);
    titleBar->addStretch(1);
    outer->addLayout(titleBar);

    // Has no parent until outer takes it near the end of this method; the widgets created below
    // already name it as theirs.
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("addPartyCard"));
    card->setStyleSheet(ui::cardStyleSheet(QStringLiteral("addPartyCard")));
    auto* form = ui::column(card, {24, 20, 24, 20}, 18);

    // The card's header.
    auto* header = ui::row(nullptr, 12);
    auto* badge = iconLabel(ps::Icon::PersonAdd, ui::role::kAccent, 24, card);
    // The radius of 22 in the style sheet is half of this side, which makes the badge a circle;
    // change both together. The 24 pixel icon keeps 10 pixels around it.
    badge->setFixedSize(44, 44);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 22px;")
                             .arg(ui::css(ui::tint(ui::role::kAccent, 0.08))));
    auto* headings = ui::column(nullptr, 2);
    auto* cardTitle = new QLabel(s.addParty(), card);
    ui::setTextLook(cardTitle, 17, 700, ui::role::kInk);
    auto* subtitle = new QLabel(QString::fromLatin1(isEditing() ? kEditSubtitle : kAddSubtitle), card);
    subtitle->setObjectName(QStringLiteral("addPartySubtitle"));
    subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(ui::role::kMuted.name()));
    headings->addWidget(cardTitle);
    headings->addWidget(subtitle);
    header->addWidget(badge, 0, Qt::AlignTop);
    header->addLayout(headings, 1);
    form->addLayout(header);

    // Photo beside the type chips.
    auto* identity = ui::row(nullptr, 24);
    identity->addWidget(m_avatar, 0, Qt::AlignTop);
    auto* typeColumn = new QVBoxLayout;
    typeColumn->addWidget(m_types);
    // Keeps the chips at the top of their column when the avatar beside them is taller.
    typeColumn->addStretch(1);
    identity->addWidget(section(QStringLiteral("CUSTOMER TYPE"), typeColumn, card), 1);
    form->addLayout(identity);

    // This grid belongs to no widget yet. The fields move into the section's box when section adds
    // the grid to the box's column, so it must not be installed on another widget first.
    auto* contact = new QGridLayout;
    contact->setHorizontalSpacing(16);
    contact->setVerticalSpacing(4);
    contact->addWidget(m_phone, 0, 0);
    contact->addWidget(m_name, 0, 1);
    contact->addWidget(m_email, 1, 0);
    contact->addWidget(m_address, 1, 1);
    form->addWidget(section(QStringLiteral("CONTACT INFORMATION"), contact, card));

    auto* money = ui::row(nullptr, 16);
    auto* balanceColumn = ui::column(nullptr, {0, 5, 0, 5}, 4);
    balanceColumn->addWidget(ps::caption(QStringLiteral("BALANCE TYPE"), card));
    balanceColumn->addWidget(m_balanceType);
    balanceColumn->addStretch(1);
    // The stretch factors share the width 4:3:4 where the minimum sizes allow it. At 1132 pixels
    // the two gaps of 16 leave 1100, that is 400, 300 and 400. Top alignment keeps the fields
    // level with the balance column, which ends in a stretch for the same reason.
    money->addWidget(m_openingBalance, 4, Qt::AlignTop);
    money->addLayout(balanceColumn, 3);
    money->addWidget(m_creditLimit, 4, Qt::AlignTop);
    form->addWidget(section(QStringLiteral("FINANCIAL & BALANCE"), money, card));

    auto* addresses = ui::row(nullptr, 16);
    // Equal stretch gives each section half of the row, and top alignment lets one be taller
    // without pulling the other along.
    addresses->addWidget(m_billing, 1, Qt::AlignTop);
    addresses->addWidget(m_shipping, 1, Qt::AlignTop);
    form->addLayout(addresses);

    form->addWidget(buildButtons());
    outer->addWidget(card);
    // Keeps the card at its own height in a tall window; the spare space gathers below it.
    outer->addStretch(1);
    return scrolling(page, this);
}

} // namespace orvella::parties
