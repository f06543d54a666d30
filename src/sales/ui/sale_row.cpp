/*
 * Builds a card for one sale and starts the actions offered on it. The constructor turns the sale
 * into display texts once and lays them out, leaving the figure and buttons at the foot to
 * buildBottom(); nothing updates the labels later, so a changed sale needs a new row. Actions go
 * either to the hooks, which also decide which buttons are visible, or to pages pushed by
 * openInvoice(), openReturn() and openEdit(). Opening a return is asynchronous and has to cope
 * with the row disappearing meanwhile.
 */
#include "sales/ui/sale_row.h"

#include "core/crud/error_text.h"
#include "core/navigation/push_page.h"
#include "core/runtime/app_context.h"
#include "core/session/session.h"
#include "core/session/ui/branch_prompt.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/circle_avatar_widget.h"
#include "core/widgets/elided_label.h"
#include "core/widgets/returned_tag_widget.h"
#include "core/l10n/s.h"
#include "sales/logic/cart_provider.h"
#include "sales/logic/sale_screen/sale_card_texts.h"
#include "sales/ui/widgets/sales_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::sales {

namespace ss = sales_style;

namespace {

// The style is a list of bare declarations such as "color: red;", which is wrapped in a QLabel
// rule here.
QLabel* text(const QString& name, const QString& value, const QString& style, QWidget* parent)
{
    auto* label = new QLabel(value, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("QLabel { %1 }").arg(style));
    return label;
}

} // namespace

QLabel* getPaymentStatusBadge(double dueAmount, double totalAmount, QWidget* parent)
{
    const PaymentStatus status = paymentStatus(dueAmount, totalAmount);
    auto* label = ss::badge(paymentStatusText(S::of(parent), status), paymentStatusColor(status), parent);
    label->setObjectName(QStringLiteral("paymentStatusBadge"));
    // The Maximum policy stops a layout from stretching the coloured badge beyond its text.
    label->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    return label;
}

// The context is kept by reference and must outlive the row, while the sale, business and hooks
// are moved into members. The body therefore reads m_sale and m_hooks, as the parameters have
// already been emptied. The hand cursor appears only if a tap can open an invoice.
SaleRow::SaleRow(AppContext& context, SalesTransactionModel sale, BusinessInformationModel business,
    SalesScreenHooks hooks, std::optional<double> returnAmount, QWidget* parent)
    : QFrame(parent)
    , m_context(context)
    , m_sale(std::move(sale))
    , m_business(std::move(business))
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("saleRow"));
    const SaleCardTexts texts = saleCardTexts(S::of(this), m_sale, orvella::currency(), returnAmount);
    if (m_hooks.invoiceDetails)
        setCursor(Qt::PointingHandCursor);

    auto* outer = ui::column(this, {0, 0, 0, 12});
    auto* box = ss::card(QStringLiteral("saleRowCard"), this);
    outer->addWidget(box);
    auto* column = ui::column(box, {14, 12, 14, 10}, 8);

    // Header: avatar, name and phone; invoice number and date at the end.
    auto* header = ui::row(nullptr, 10);
    auto* avatar = new CircleAvatarWidget(texts.avatarLetter, QSize(40, 40), box);
    avatar->setObjectName(QStringLiteral("saleRowAvatar"));
    header->addWidget(avatar);
    auto* who = ui::column(nullptr, 1);
    auto* name = new ElidedLabel(texts.name, box);
    // A small minimum width lets a long name shrink and be elided instead of forcing the card
    // wider.
    name->setMinimumWidth(40);
    name->setObjectName(QStringLiteral("saleRowName"));
    name->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 14px; font-weight: 600; }")
                            .arg(ui::role::kInk.name()));
    who->addWidget(name);
    if (!texts.phone.isEmpty())
        who->addWidget(text(QStringLiteral("saleRowPhone"), texts.phone,
            QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kMuted.name()), box));
    // The stretch gives spare width to the name, so the invoice number and date stay at the right
    // edge.
    header->addLayout(who, 1);
    auto* where = ui::column(nullptr, 1);
    auto* invoice = text(QStringLiteral("saleRowInvoice"), texts.invoice,
        QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(ui::role::kInk.name()), box);
    invoice->setAlignment(Qt::AlignRight);
    auto* date = text(QStringLiteral("saleRowDate"), texts.date,
        QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kMuted.name()), box);
    date->setAlignment(Qt::AlignRight);
    where->addWidget(invoice);
    where->addWidget(date);
    header->addLayout(where);
    column->addLayout(header);

    // The payment status and the returned tag.
    auto* status = ui::row(nullptr, 0);
    // A missing amount counts as 0: a sale with a total of 100 and no due amount gets the badge
    // for 0 due out of 100.
    const double total = m_sale.totalAmount ? m_sale.totalAmount->toDouble() : 0.0;
    const double due = m_sale.dueAmount ? m_sale.dueAmount->toDouble() : 0.0;
    status->addWidget(getPaymentStatusBadge(due, total, box));
    status->addWidget(new ReturnedTagWidget(texts.returned, S::of(this).returned(), box));
    status->addStretch(1);
    column->addLayout(status);

    // The total, and what was paid while something is due.
    auto* amounts = ui::row(nullptr, 4);
    const QString amountStyle = QStringLiteral("color: %1; font-size: 13px;").arg(ui::role::kInk.name());
    amounts->addWidget(text(QStringLiteral("saleRowTotal"), texts.total, amountStyle, box));
    if (texts.paid)
        amounts->addWidget(text(QStringLiteral("saleRowPaid"), *texts.paid, amountStyle, box));
    amounts->addStretch(1);
    column->addLayout(amounts);
    column->addWidget(buildBottom(texts.bottom));
}

// Builds the foot of the card: the figure takes the spare width, and the action buttons and menu
// follow at the right. A button without its hook is created but hidden, and a hidden widget takes
// no room in the layout.
QWidget* SaleRow::buildBottom(const QString& bottomText)
{
    const S& s = S::of(this);
    auto* bar = new QWidget(this);
    auto* row = ui::row(bar, {0, 0, 0, 0}, 0);
    auto* figure = text(QStringLiteral("saleRowBottom"), bottomText,
        QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(ui::role::kInk.name()), bar);
    figure->setWordWrap(true);
    // Limits the wrapped figure to two lines plus 4 px of slack: a line spacing of 16 gives a
    // maximum height of 36.
    figure->setMaximumHeight(figure->fontMetrics().lineSpacing() * 2 + 4);
    row->addWidget(figure, 1);

    // Creates, names and connects one action button. It captures local variables by reference, so
    // it may be used only inside this method; the action itself is copied into the connection and
    // lives on.
    const auto add = [&](const char* name, ss::Icon glyph, const QColor& color, const QString& tip, bool shown,
                         auto&& action) {
        auto* button = ss::iconButton(glyph, color, tip, bar, 18);
        button->setObjectName(QString::fromLatin1(name));
        button->setVisible(shown);
        connect(button, &QToolButton::clicked, this, action);
        row->addWidget(button);
    };
    const bool pdf = bool(m_hooks.pdfInvoice);
    // Makes the click handler for one PDF action. The returned closure holds the action by value,
    // because it runs long after this method has returned. Open, Download and Share go through the
    // same hook and differ only in this value.
    const auto makePdf = [this](SalePdfAction action) {
        return [this, action] {
            if (m_hooks.pdfInvoice)
                m_hooks.pdfInvoice(this, m_sale, m_business, action);
        };
    };
    add("saleRowPdf", ss::Icon::Pdf, ss::kDanger, QStringLiteral("PDF Invoice"), pdf, makePdf(SalePdfAction::Open));
    // Shares its path with a tap on the card, so both depend on the invoiceDetails hook.
    add("saleRowPrint", ss::Icon::Printer, ui::role::kInk, QStringLiteral("Print Invoice"),
        bool(m_hooks.invoiceDetails), [this] { openInvoice(); });
    add("saleRowExcel", ss::Icon::Excel, ss::kOrange, QStringLiteral("Excel"), bool(m_hooks.excelInvoice), [this] {
        if (m_hooks.excelInvoice)
            m_hooks.excelInvoice(this, m_sale, m_business);
    });
    add("saleRowDownload", ss::Icon::Download, ss::kGreen, QStringLiteral("Download"), pdf,
        makePdf(SalePdfAction::Download));
    add("saleRowShare", ss::Icon::Share, ui::role::kInfo, QStringLiteral("Share"), pdf,
        makePdf(SalePdfAction::Share));

    auto* more = ss::iconButton(ss::Icon::More, ui::role::kInk, QString(), bar, 18);
    more->setObjectName(QStringLiteral("saleRowMenu"));
    // InstantPopup opens the menu on press, with no separate click action, and the style below
    // removes the arrow that Qt would draw beside the icon.
    more->setPopupMode(QToolButton::InstantPopup);
    more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    // The button is the menu's parent and so deletes it; setMenu() alone does not take ownership.
    auto* menu = new QMenu(more);
    auto* giveBack = menu->addAction(ss::icon(ss::Icon::Return, ui::role::kInk, 16), s.saleReturn());
    giveBack->setObjectName(QStringLiteral("saleReturnAction"));
    auto* edit = menu->addAction(ss::icon(ss::Icon::Edit, ui::role::kInk, 16), s.saleEdit());
    edit->setObjectName(QStringLiteral("saleEditAction"));
    connect(giveBack, &QAction::triggered, this, [this] { openReturn(); });
    connect(edit, &QAction::triggered, this, &SaleRow::openEdit);
    more->setMenu(menu);
    row->addWidget(more);
    return bar;
}

// Opens the invoice when the left button is released inside the card. Dragging out before the
// release cancels the tap.
void SaleRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openInvoice();
    QFrame::mouseReleaseEvent(event);
}

void SaleRow::openInvoice()
{
    if (m_hooks.invoiceDetails)
        navigation::pushPage(this, m_hooks.invoiceDetails(m_sale, m_business));
}

// Runs the branch check, which may wait for the user, and opens the return screen only if it
// allows the action. Errors thrown by the check are turned into text and shown in a snack bar.
QCoro::Task<void> SaleRow::openReturn()
{
    // While a check is pending, further menu clicks are dropped, so two clicks cannot lead to two
    // prompts or two return screens.
    if (m_openingReturn)
        co_return;
    m_openingReturn = true;
    QPointer<SaleRow> self(this);
    bool allowed = false;
    QString failure;
    try {
        auto checking = checkActionWhenNoBranch(this, *m_context.container);
        allowed = co_await checking;
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    // The row can be destroyed during the wait, for example when its list is rebuilt. This test
    // must come before any member is touched, including the flag reset below.
    if (!self)
        co_return;
    m_openingReturn = false;
    // After an exception allowed is still false, so a failure shows its message and does not open
    // the return screen.
    if (!failure.isEmpty())
        ui::TolvaneCustomSnackBar::show(this, false, failure);
    if (allowed)
        navigation::pushPage(this, makeInvoiceReturn(m_context, m_sale));
}

// The cart is refreshed before makeAddSales() runs, so the new page cannot pick up lines left from
// an earlier sale.
void SaleRow::openEdit()
{
    // The edit-sale screen starts from a new, empty cart.
    m_context.container->refresh(cartNotifier);
    // The hooks are passed on, so the edit screen works with the same set as this row.
    navigation::pushPage(this, makeAddSales(m_context, m_sale, m_hooks));
}

} // namespace orvella::sales
