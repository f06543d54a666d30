/*
 * Builds and opens the dialog that follows a recorded sale. The sale and customer are first
 * condensed into one SaleSuccessSummary, and the badge, title, amount and rows are filled from it,
 * so they agree on whether money is still due. The card is assembled without a parent and handed
 * to the dialog just before it opens. Each button closes the dialog first; the view and print
 * buttons then go on with the hook they copied, on the screen underneath. Nothing is reported back
 * about the choice made.
 */
#include "pos/ui/sale_success_dialog.h"

#include "core/session/session.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/overlay_dialog.h"
#include "core/navigation/navigator.h"
#include "pos/logic/checkout_texts.h"
#include "pos/logic/sale_success_summary.h"
#include "pos/ui/dashed_divider.h"
#include "pos/ui/pos_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::pos {

namespace ps = pos_style;

namespace {

// The stretch between caption and value takes the spare width, so captions line up on the left and
// values on the right whatever their length. The value must already have its parent; here it is
// only placed.
void summaryRow(QVBoxLayout* column, QWidget* parent, const QString& caption, QWidget* value)
{
    auto* row = new QHBoxLayout;
    row->addWidget(ps::label(caption, 12, 500, ui::role::kMuted, parent));
    row->addStretch(1);
    row->addWidget(value);
    column->addLayout(row);
}

QLabel* valueLabel(
    const QString& text, const QString& name, QWidget* parent, const QColor& color = ui::role::kInk)
{
    QLabel* label = ps::label(text, 12, 700, color, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

OverlayDialog* showSaleSuccessDialog(QWidget* context, const CompletedSale& done, const PosScreenHooks& hooks,
                                     const QDateTime& now)
{
    const SaleSuccessSummary summary = SaleSuccessSummary::of(done.sale, done.customer);
    const QString money = orvella::currency();
    // The due state picks one tone here, shared by the round badge and the status badge, so the
    // two cannot show different colours.
    const QColor tone = summary.isDue ? ui::role::kWarning : ui::role::kSuccess;

    auto* dialog = new OverlayDialog(context, false);
    dialog->setObjectName(QStringLiteral("posSaleSuccess"));
    auto* card = ps::card(QStringLiteral("posSaleSuccessCard"), nullptr, 20);
    card->setFixedWidth(400);
    auto* column = ui::column(card, {22, 12, 22, 18}, 10);

    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* close = ps::iconButton(ps::Icon::Close, QStringLiteral("Close"), card, 28);
    close->setObjectName(QStringLiteral("posSuccessClose"));
    top->addWidget(close);
    column->addLayout(top);

    auto* badge = new QLabel(card);
    badge->setObjectName(QStringLiteral("posSuccessBadge"));
    badge->setFixedSize(64, 64);
    badge->setAlignment(Qt::AlignCenter);
    badge->setPixmap(ps::pixmap(summary.isDue ? ps::Icon::Warning : ps::Icon::Check, Qt::white, 34));
    // The radius is half of the fixed 64 pixel side, which turns the square label into a circle.
    // Change both together.
    badge->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 32px; }").arg(tone.name()));
    column->addWidget(badge, 0, Qt::AlignHCenter);
    auto* title = ps::label(summary.title(), 19, 700, ui::role::kInk, card);
    title->setObjectName(QStringLiteral("posSuccessTitle"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* invoice = ps::badge(QStringLiteral("Invoice: ") + summary.invoice, ui::role::kAccent, card);
    invoice->setObjectName(QStringLiteral("posSuccessInvoice"));
    column->addWidget(invoice, 0, Qt::AlignHCenter);

    auto* box = new QWidget(card);
    box->setObjectName(QStringLiteral("posSuccessSummary"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The rule is bound to the object name, because a style sheet also reaches child widgets and a
    // plain rule would give the labels inside the box this background too.
    box->setStyleSheet(QStringLiteral("#posSuccessSummary { background: %1; border-radius: 14px; }")
                           .arg(ui::role::kSurface.name()));
    auto* boxColumn = ui::column(box, {16, 14, 16, 14}, 8);
    auto* amountLabel = ps::label(summary.amountLabel(), 12, 600, ui::role::kMuted, box);
    amountLabel->setObjectName(QStringLiteral("posSuccessAmountLabel"));
    amountLabel->setAlignment(Qt::AlignCenter);
    boxColumn->addWidget(amountLabel);
    auto* amount = ps::label(amountText(money, summary.shownAmount()), 28, 800,
        summary.isDue ? ui::role::kWarning : ui::role::kInk, box);
    amount->setObjectName(QStringLiteral("posSuccessAmount"));
    amount->setAlignment(Qt::AlignCenter);
    boxColumn->addWidget(amount);
    boxColumn->addWidget(new DashedDivider(box));
    // The label is created empty so that its own font metrics can measure the name. The card's 400
    // pixels less its side margins of 22 and the box's of 16 leave 324 for the row; a name cut at
    // 200 leaves about 124 for the caption and spacing.
    auto* name = valueLabel(QString(), QStringLiteral("posSuccessCustomer"), box);
    name->setText(name->fontMetrics().elidedText(summary.customerName, Qt::ElideRight, 200));
    summaryRow(boxColumn, box, QStringLiteral("Customer"), name);
    auto* status = ps::badge(summary.status(), tone, box);
    status->setObjectName(QStringLiteral("posSuccessStatus"));
    summaryRow(boxColumn, box, QStringLiteral("Payment Status"), status);
    // This row appears only for a partial payment; the large amount above comes from shownAmount()
    // in either case.
    if (summary.isPartial)
        summaryRow(boxColumn, box, QStringLiteral("Amount Paid (Now)"),
            valueLabel(amountText(money, summary.paid), QStringLiteral("posSuccessPaidNow"), box,
                ui::role::kSuccess));
    summaryRow(boxColumn, box, QStringLiteral("Items Purchased"),
               valueLabel(QString::number(summary.items) + QStringLiteral(" items"), QStringLiteral("posSuccessItems"), box));
    // The English locale is fixed, so month and AM/PM do not follow the system language: half past
    // two in the afternoon on 5 March reads "05 Mar, 02:30 PM".
    summaryRow(boxColumn, box, QStringLiteral("Date & Time"),
               valueLabel(QLocale(QLocale::English).toString(now, QStringLiteral("dd MMM, hh:mm AP")),
                          QStringLiteral("posSuccessTime"), box));
    column->addWidget(box);

    // Closing the dialog or running a hook can end the life of either widget, so the handlers hold
    // guarded pointers and test each before using it.
    QPointer<OverlayDialog> guard(dialog);
    QPointer<QWidget> screen(context);
    auto* actions = ui::row(nullptr, 10);
    if (hooks.viewInvoice) {
        auto* view = ps::outlinedButton(QStringLiteral("View Invoice"), card);
        view->setObjectName(QStringLiteral("posSuccessViewInvoice"));
        view->setIcon(ps::icon(ps::Icon::Receipt, ui::role::kAccent));
        view->setFixedHeight(44);
        // The hook and the sale are captured by value, since both arrive as references that need
        // not outlive this function, while the click comes later.
        const auto open = hooks.viewInvoice;
        QObject::connect(view, &QPushButton::clicked, dialog, [guard, screen, open, done] {
            // The dialog closes before the page is pushed, so the invoice does not open beneath
            // it. The screen is tested after that, and without a navigator or a page from the hook
            // nothing more happens.
            if (guard)
                guard->done();
            if (!screen)
                return;
            if (auto* navigator = navigation::Navigator::of(screen)) {
                if (QWidget* page = open(done.sale, done.business))
                    [[maybe_unused]] auto result = navigator->push(page);
            }
        });
        actions->addWidget(view, 1);
    }
    if (hooks.printSale) {
        auto* print = ps::filledButton(QStringLiteral("Print (POS)"), card);
        print->setObjectName(QStringLiteral("posSuccessPrint"));
        print->setIcon(ps::icon(ps::Icon::Print, Qt::white));
        print->setFixedHeight(44);
        const auto printSale = hooks.printSale;
        // The hook receives the screen and not the dialog as its context, because the dialog has
        // been told to close by then.
        QObject::connect(print, &QPushButton::clicked, dialog, [guard, screen, printSale, done] {
            if (guard)
                guard->done();
            if (screen)
                printSale(screen, done.sale, done.business);
        });
        actions->addWidget(print, 1);
    }
    // With neither hook the row stays empty and gets no owner, so it is deleted here; otherwise
    // the column takes it over.
    if (actions->count() > 0)
        column->addLayout(actions);
    else
        delete actions;
    auto* again = ps::textButton(QStringLiteral("Start New Sale"), ui::role::kAccent, card);
    again->setObjectName(QStringLiteral("posSuccessNewSale"));
    again->setFixedHeight(36);
    column->addWidget(again);
    // The casts give both buttons one common type, which a braced list in a loop needs. Both do no
    // more than close the dialog.
    for (auto* button : {static_cast<QAbstractButton*>(again), static_cast<QAbstractButton*>(close)}) {
        QObject::connect(button, &QAbstractButton::clicked, dialog, [guard] {
            if (guard)
                guard->done();
        });
    }
    dialog->setContent(card);
    dialog->open();
    again->setFocus(Qt::OtherFocusReason);
    return dialog;
}

} // namespace orvella::pos
