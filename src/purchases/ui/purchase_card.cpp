/*
 * Lays out one purchase as a card, nearly all of it in the constructor: a header, the status
 * badges, a strip of amounts and a row of action buttons. The purchase is read once while the card
 * is built, so a changed purchase needs a new card. The card carries out no action itself: clicks
 * leave it as signals for the owner to handle. A left click on the card gives the same
 * viewRequested as the view button, and both depend on the same flag.
 */
#include "purchases/ui/purchase_card.h"

#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "purchases/logic/purchase_browse_rules.h"
#include "purchases/ui/purchase_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::purchases {

namespace st = purchase_style;

namespace {

// Makes a label that can be found by its object name. The style may be bare declarations or full
// QLabel rules, and the callers below use both forms.
QLabel* text(const QString& value, const char* name, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(value, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(style);
    return label;
}

// Stacks a small caption over a value label that the caller has already made and styled. The value
// arrives with another parent and is moved into the box here, so the box owns it from then on.
QWidget* amountColumn(const QString& caption, const QColor& captionColor, QLabel* value, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = ui::column(box, {10, 6, 10, 6}, 2);
    auto* label = new QLabel(caption, box);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: 11px; font-weight: 600;").arg(captionColor.name()));
    value->setParent(box);
    value->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    column->addWidget(value);
    return box;
}

// A thin rule between two amount columns. It is added to the strip without a stretch, so the
// columns share the width and the rule takes none of their share.
QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(ui::role::kBorder.name()));
    return line;
}

} // namespace

// The purchase is copied into the card, so the caller's object need not outlive the call. Of the
// actions, the invoice flag is also kept, for the mouse handler. The nested layouts start without
// a parent and get their owner when they are added to the outer column.
PurchaseCard::PurchaseCard(const PurchaseTransaction& purchase, const QString& currency, Actions actions,
    const QLocale& locale, QWidget* parent)
    : QFrame(parent)
    , m_purchase(purchase)
    , m_tappable(actions.invoice)
{
    const S& s = S::of(this);
    // Must come before the style sheet, which is built from objectName() and would otherwise be
    // made for an empty name.
    setObjectName(QStringLiteral("purchaseCard"));
    if (m_tappable)
        setCursor(Qt::PointingHandCursor);
    setStyleSheet(ui::cardStyleSheet(objectName())
        + QStringLiteral("#purchaseCardAmounts { background: %1; border-radius: 10px; }")
              .arg(ui::role::kSurface.name()));
    auto* column = ui::column(this, {16, 14, 16, 12}, 10);

    // Header: avatar, supplier and invoice, date chip.
    auto* header = ui::row(nullptr, 10);
    auto* avatar = text(purchaseAvatarLetter(purchase), "purchaseCardAvatar",
        QStringLiteral("QLabel { color: white; background: %1; border-radius: 21px; font-size: 16px; "
                       "font-weight: 700; }")
            .arg(ui::role::kAccent.name()),
        this);
    // A side of 42 with the corner radius of 21 set above gives a full circle; change one and the
    // other must follow.
    avatar->setFixedSize(42, 42);
    avatar->setAlignment(Qt::AlignCenter);
    header->addWidget(avatar);
    auto* names = ui::column(nullptr, 2);
    auto* name = text(purchaseSupplierName(purchase), "purchaseCardName",
        QStringLiteral("color: %1; font-size: 15px; font-weight: 700;").arg(ui::role::kInk.name()), this);
    // The width hint is ignored, so a long supplier name cannot force the card wider; the label
    // takes what the date chip leaves.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    names->addWidget(name);
    names->addWidget(text(purchaseInvoiceText(purchase), "purchaseCardInvoice",
        QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kMuted.name()), this));
    header->addLayout(names, 1);
    header->addWidget(
        text(purchaseDateChip(purchase, locale), "purchaseCardDate",
            QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 3px 8px;"
                           " font-size: 11px; font-weight: 600; }")
                .arg(ui::role::kMuted.name(), ui::role::kSurface.name()),
            this),
        0, Qt::AlignTop);
    column->addLayout(header);

    // Status.
    const bool paid = isPurchasePaid(purchase);
    auto* status = new QHBoxLayout;
    // The bullet marks the paid state only. The same flag picks the text and the colour here and
    // later decides whether there is a Due column.
    auto* paidBadge = ui::badge(paid ? QStringLiteral("\u25CF ") + s.paid() : s.unPaid(),
        paid ? ui::role::kSuccess : ui::role::kDanger, this);
    paidBadge->setObjectName(QStringLiteral("purchaseCardPaidBadge"));
    // Fixed in both directions keeps the badge at the size of its text; the stretch added after
    // the badges takes the rest of the row.
    paidBadge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    status->addWidget(paidBadge);
    if (hasPurchaseReturns(purchase)) {
        auto* returned = ui::badge(s.returned(), ui::role::kWarning, this);
        returned->setObjectName(QStringLiteral("purchaseCardReturnedBadge"));
        returned->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        status->addWidget(returned);
    }
    status->addStretch(1);
    column->addLayout(status);

    // Amounts.
    auto* amounts = new QFrame(this);
    amounts->setObjectName(QStringLiteral("purchaseCardAmounts"));
    auto* strip = ui::row(amounts, {0, 0, 0, 0}, 0);
    // The amount columns all have stretch 1: two share the strip evenly when the purchase is paid,
    // three when it is not.
    strip->addWidget(
        amountColumn(s.total(), ui::role::kMuted,
            text(currency + u' ' + purchaseTotalText(purchase), "purchaseCardTotal",
                QStringLiteral("color: %1; font-size: 14px; font-weight: 700;").arg(ui::role::kInk.name()),
                amounts),
            amounts),
        1);
    strip->addWidget(separator(amounts));
    strip->addWidget(amountColumn(QStringLiteral("Paid"), ui::role::kSuccess,
                         text(currency + u' ' + purchasePaidText(purchase), "purchaseCardPaid",
                             QStringLiteral("color: %1; font-size: 14px; font-weight: 700;")
                                 .arg(ui::role::kSuccess.name()),
                             amounts),
                         amounts),
        1);
    // A paid purchase gets neither the rule nor the column, so a lookup of "purchaseCardDue" then
    // finds nothing.
    if (!paid) {
        strip->addWidget(separator(amounts));
        QWidget* due = amountColumn(QStringLiteral("Due"), ui::role::kDanger,
            text(currency + u' ' + purchaseDueText(purchase), "purchaseCardDue",
                QStringLiteral("color: %1; font-size: 14px; font-weight: 700;").arg(ui::role::kDanger.name()),
                amounts),
            amounts);
        due->setObjectName(QStringLiteral("purchaseCardDueColumn"));
        strip->addWidget(due, 1);
    }
    column->addWidget(amounts);
    column->addStretch(1);

    // Actions.
    auto* row = ui::row(nullptr, 6);
    // Adds a button to the end of the row and returns it for connecting, so the order of the calls
    // below is the order on screen. It captures locals by reference and must not be kept beyond
    // the constructor.
    const auto action = [&](st::Icon glyph, const QColor& color, const char* objectName, const QString& tip) {
        QToolButton* button = st::actionButton(glyph, color, this);
        button->setObjectName(QString::fromLatin1(objectName));
        button->setToolTip(tip);
        row->addWidget(button);
        return button;
    };
    // The PDF flag is tested twice so that the view button can stand between the PDF button and
    // the other two. The three share one signal and differ in its number.
    if (actions.pdf) {
        connect(action(st::Icon::Pdf, ui::role::kDanger, "purchaseCardPdf", QStringLiteral("PDF")),
            &QToolButton::clicked, this, [this] { emit pdfRequested(0); });
    }
    if (actions.invoice) {
        connect(action(st::Icon::Eye, st::kDarkSlate, "purchaseCardView", QStringLiteral("View")),
            &QToolButton::clicked, this, [this] { emit viewRequested(); });
    }
    if (actions.pdf) {
        connect(action(st::Icon::Download, ui::role::kSuccess, "purchaseCardDownload",
                    QStringLiteral("Download")),
            &QToolButton::clicked, this, [this] { emit pdfRequested(1); });
        connect(action(st::Icon::Share, ui::role::kInfo, "purchaseCardShare", QStringLiteral("Share")),
            &QToolButton::clicked, this, [this] { emit pdfRequested(2); });
    }
    row->addStretch(1);
    // Depends on the purchase alone, not on the action flags: once something has been returned,
    // the card offers no editing.
    if (!hasPurchaseReturns(purchase)) {
        connect(action(st::Icon::Edit, ui::role::kNeutral, "purchaseCardEdit", QStringLiteral("Edit")),
            &QToolButton::clicked, this, [this] { emit editRequested(); });
    }
    if (actions.purchaseReturn) {
        // Without this flag m_menu stays null, so callers of menuButton() have to check for that.
        m_menu = action(st::Icon::More, ui::role::kNeutral, "purchaseCardMenu", QStringLiteral("More"));
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("purchaseCardMenuPopup"));
        QAction* entry
            = menu->addAction(st::icon(st::Icon::Return, ui::role::kInk), QStringLiteral("Purchase return"));
        entry->setObjectName(QStringLiteral("purchaseReturnAction"));
        connect(entry, &QAction::triggered, this, [this] { emit returnRequested(); });
        // popup() returns at once instead of waiting for a choice; the choice arrives later
        // through the action's triggered signal. The point lies 36 pixels below the button's top
        // left corner, converted to the screen coordinates that popup() expects.
        connect(m_menu, &QToolButton::clicked, this,
            [this, menu] { menu->popup(m_menu->mapToGlobal(QPoint(0, 36))); });
    }
    column->addLayout(row);
}

void PurchaseCard::mouseReleaseEvent(QMouseEvent* event)
{
    // Acts on release, and only inside the card, so a press can be called off by dragging out
    // before letting go. The action buttons take their own mouse events, so a click on one does
    // not also count as a click on the card.
    if (m_tappable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit viewRequested();
    QFrame::mouseReleaseEvent(event);
}

} // namespace orvella::purchases
