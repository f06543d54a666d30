/*
 * Shows one invoice as a return page, keeps the chosen quantities in its own copy of that invoice
 * and sends them on confirmation. Each row reports presses and typing with its line index; the
 * handlers change that line through the return_lines functions and then refresh the row, the
 * totals or both. The refund total goes to a visible label and to a hidden field that the payment
 * section is built on, so the field has to exist before that section does. Submitting checks the
 * choice and the permission before it waits for the server, and the page closes itself only after
 * an accepted return.
 */
#include "sales/returns/ui/invoice_return_screen.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/documents/format/number_format.h"
#include "core/l10n/s.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/payments/multi_payment_widget.h"
#include "core/runtime/app_context.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/rule_line.h"
#include "core/ui/text_look.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/widgets/saving_mark.h"
#include "sales/returns/logic/invoice_return_repo.h"
#include "sales/returns/ui/return_line_row.h"
#include "sales/ui/widgets/sales_style.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvella::sales {

namespace ss = sales_style;

namespace {

PosModernTextField* readOnlyField(const QString& name, const QString& label, const QString& text, QWidget* parent)
{
    TextFieldOptions options;
    options.label = label;
    options.readOnly = true;
    auto* field = new PosModernTextField(options, parent);
    field->setObjectName(name);
    field->setText(text);
    return field;
}

// "Mar 1, 2025" in the language of the messages.
QString invoiceDateText(const std::optional<QString>& text)
{
    if (!text)
        return {};
    // The first ten characters are enough, so "2025-03-01T10:15:00" reads as 2025-03-01. The C
    // locale keeps the parsing independent of the user's language; a text that is no date is shown
    // as it came.
    const QDate day = QLocale::c().toDate(text->left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? messageLocale().toString(day, QStringLiteral("MMM d, yyyy")) : *text;
}

QLabel* amountLine(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    ui::setTextLook(label, 14, 600, ui::role::kInk);
    return label;
}

} // namespace

InvoiceReturnScreen::InvoiceReturnScreen(AppContext& context, ReturnInvoice invoice, QWidget* parent)
    : ContextScreen(context, parent)
    , m_invoice(std::move(invoice))
{
    setObjectName(QStringLiteral("invoiceReturnScreen"));
    const S& s = S::of(this);

    // Made without a parent, as it is handed to GlobalPopup once the page is complete.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("returnBody"));
    auto* page = ui::column(body, {0, 0, 0, 0}, 0);

    auto* title = ss::pageTitle(m_invoice.isSale ? s.salesReturn() : s.purchaseReturn(), body);
    title->setObjectName(QStringLiteral("returnScreenTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setContentsMargins(0, 14, 0, 14);
    page->addWidget(title);

    auto* scroll = ui::scrollArea(body);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("returnContent"));
    content->setStyleSheet(QStringLiteral("#returnContent { background: transparent; }"));
    auto* column = ui::column(content, {24, 4, 24, 16}, 14);
    // The build functions create their boxes under the screen; adding them to this column moves
    // them into the scrolled content.
    column->addWidget(buildHeader());
    // An invoice without lines gets no card and no rows, and submitReturn then stops because
    // nothing is chosen.
    if (!m_invoice.lines.isEmpty())
        column->addWidget(buildLines());
    column->addWidget(buildTotals());

    // The refund total the payment section's single row follows; not shown itself.
    m_totalField = new QLineEdit(content);
    m_totalField->setObjectName(QStringLiteral("returnTotalField"));
    m_totalField->hide();
    MultiPaymentOptions options;
    options.showChequeOption = false;
    options.showWalletOption = true;
    options.singlePaymentMode = true;
    options.lockPaymentType = false;
    // Takes m_totalField at construction, which is why the field is made first although it is
    // never seen.
    m_payments = new MultiPaymentWidget(m_container, m_totalField, std::move(options), content);
    auto* paymentCard = ss::card(QStringLiteral("returnPaymentCard"), content);
    auto* paymentColumn = ui::column(paymentCard, {16, 14, 16, 14});
    paymentColumn->addWidget(m_payments);
    column->addWidget(paymentCard);
    // Takes up the spare height, so the cards stay together at the top when the page is taller
    // than they are.
    column->addStretch(1);
    scroll->setWidget(content);
    // The scroll area alone stretches, which keeps the title and the bottom bar in view however
    // many lines there are.
    page->addWidget(scroll, 1);
    page->addWidget(buildBottomBar());

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));
    // Comes last because it writes to m_total and m_totalField without a null check, and both are
    // set by the steps above. It gives the payment section its first amount.
    showTotals();
}

InvoiceReturnScreen::~InvoiceReturnScreen() = default;

QWidget* InvoiceReturnScreen::buildHeader()
{
    const S& s = S::of(this);
    auto* box = new QWidget(this);
    auto* column = ui::column(box, {0, 0, 0, 0}, 4);
    auto* row = ui::row(nullptr, 20);
    row->addWidget(readOnlyField(QStringLiteral("returnInvoiceNumber"), s.invoiceNumber(), m_invoice.invoiceNumber, box), 1);
    row->addWidget(readOnlyField(QStringLiteral("returnDate"), s.date(), invoiceDateText(m_invoice.date), box), 1);
    column->addLayout(row);
    column->addWidget(readOnlyField(QStringLiteral("returnCustomerName"), s.customerName(), m_invoice.partyName, box));
    return box;
}

QWidget* InvoiceReturnScreen::buildLines()
{
    const S& s = S::of(this);
    auto* box = ss::card(QStringLiteral("returnLines"), this);
    auto* column = ui::column(box, {16, 12, 16, 8}, 0);
    auto* header = new QHBoxLayout;
    auto* added = new QLabel(s.itemAdded(), box);
    ui::setTextLook(added, 15, 700, ui::role::kInk);
    auto* quantity = new QLabel(s.quantity(), box);
    ui::setTextLook(quantity, 13, 600, ui::role::kMuted);
    header->addWidget(added);
    header->addStretch(1);
    header->addWidget(quantity);
    column->addLayout(header);
    // A row's index is the position in m_invoice.lines and in m_rows alike, so the one number a
    // signal carries finds both. Neither list may be reordered or shortened after this loop.
    for (int i = 0; i < m_invoice.lines.size(); ++i) {
        if (i > 0) {
            column->addWidget(ui::ruleLine(box));
        }
        auto* row = new ReturnLineRow(i, m_invoice.lines.at(i), box);
        connect(row, &ReturnLineRow::increaseRequested, this, &InvoiceReturnScreen::increase);
        connect(row, &ReturnLineRow::decreaseRequested, this, &InvoiceReturnScreen::decrease);
        connect(row, &ReturnLineRow::quantityTyped, this, &InvoiceReturnScreen::typed);
        // Passing false leaves the typed text as it is and brings the remaining count and the hint
        // up to date, which typing itself does not do.
        connect(row, &ReturnLineRow::editingLeft, this, [this](int index) { showRow(index, false); });
        m_rows.append(row);
        column->addWidget(row);
    }
    return box;
}

QWidget* InvoiceReturnScreen::buildTotals()
{
    const S& s = S::of(this);
    auto* box = ss::card(QStringLiteral("returnTotals"), this);
    auto* column = ui::column(box, {16, 12, 16, 12}, 8);
    const auto line = [&](const QString& caption, QLabel* value) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(caption + u':', box);
        label->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(ui::role::kMuted.name()));
        row->addWidget(label);
        row->addStretch(1);
        row->addWidget(value);
        column->addLayout(row);
    };
    m_total = amountLine(QStringLiteral("returnTotal"), box);
    line(s.totalReturnAmount(), m_total);
    // Kept in a local, unlike m_total, because this amount comes from the invoice and does not
    // change with the chosen quantities.
    auto* kept = amountLine(QStringLiteral("returnNonRefundable"), box);
    kept->setText(orvella::currency() + u' ' + toFixed2(m_invoice.nonRefundable));
    line(s.nonFoundableDiscount(), kept);
    return box;
}

QWidget* InvoiceReturnScreen::buildBottomBar()
{
    const S& s = S::of(this);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("returnBottomBar"));
    bar->setStyleSheet(QStringLiteral("#returnBottomBar { background: white; border-top: 1px solid %1; }")
                           .arg(ui::role::kBorder.name()));
    auto* row = ui::row(bar, {24, 12, 24, 12}, 12);
    auto* cancel = ss::secondaryButton(s.cancel(), bar);
    cancel->setObjectName(QStringLiteral("returnCancel"));
    m_confirm = ss::primaryButton(s.confirmReturn(), bar);
    m_confirm->setObjectName(QStringLiteral("returnConfirm"));
    row->addWidget(cancel, 1);
    row->addWidget(m_confirm, 1);
    connect(cancel, &QPushButton::clicked, this, &InvoiceReturnScreen::close);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    connect(m_confirm, &QPushButton::clicked, this, [this] { submitReturn(); });
    return bar;
}

void InvoiceReturnScreen::increase(int index)
{
    // At the limit the line is unchanged, so a message is enough and nothing needs repainting.
    if (increaseReturnQuantity(m_invoice.lines[index]) == ReturnQuantityChange::OutOfStock) {
        overlayError(S::of(this).outOfStock());
        return;
    }
    showRow(index, true);
}

void InvoiceReturnScreen::decrease(int index)
{
    if (decreaseReturnQuantity(m_invoice.lines[index]) == ReturnQuantityChange::Changed)
        showRow(index, true);
}

void InvoiceReturnScreen::typed(int index, const QString& text)
{
    // A refused entry has already set the line to 0, so the field is rewritten to match. This does
    // not come back here as typing, because the row listens to textEdited, which setText does not
    // emit.
    if (typeReturnQuantity(m_invoice.lines[index], text) == ReturnQuantityChange::OutOfStock) {
        showRow(index, true);
        overlayError(S::of(this).outOfStock());
        return;
    }
    // While typing only the total follows; the rest catches up when the field is left.
    showTotals();
}

void InvoiceReturnScreen::showRow(int index, bool setFieldText)
{
    m_rows.at(index)->showLine(m_invoice.lines.at(index), setFieldText);
    showTotals();
}

void InvoiceReturnScreen::showTotals()
{
    const QString total = toFixed2(totalReturnAmount(m_invoice.lines));
    // The field gets the bare amount for the payment section, while the label puts the currency in
    // front.
    m_totalField->setText(total);
    m_total->setText(orvella::currency() + u' ' + total);
}

void InvoiceReturnScreen::overlayError(const QString& text)
{
    // Without an overlay the message is dropped, so callers need no check of their own.
    if (m_context.overlay)
        m_context.overlay->showError(text);
}

void InvoiceReturnScreen::close()
{
    navigation::popIfOnTop(this);
}

QCoro::Task<void> InvoiceReturnScreen::submitReturn()
{
    // Stops a second press while a request is under way. No co_await lies between this test and
    // the SavingMark below, so two presses cannot both get past it.
    if (m_submitting)
        co_return;
    const S& s = S::of(this);
    // Goes up before the checks, so each early return below has to take it down again.
    if (m_context.overlay)
        m_context.overlay->show();

    ReturnDataModel data;
    data.invoiceId = m_invoice.invoiceId;
    bool chosen = false;
    for (const ReturnLine& line : std::as_const(m_invoice.lines)) {
        chosen = chosen || line.quantity > 0;
        // Each line gets an entry, so quantities of 2, 0 and 1.5 go out in three places. Anything
        // not above 0 is sent as 0, the same rule totalReturnAmount uses, which keeps the refund
        // and the quantities in agreement.
        data.returnQty.append(line.quantity > 0 ? line.quantity : 0.0);
    }
    if (!chosen) {
        // Dismissed before the message, since the same overlay is used to show the error.
        if (m_context.overlay)
            m_context.overlay->dismiss();
        overlayError(s.pleaseSelectForProductReturn());
        co_return;
    }
    const char* permission = m_invoice.isSale ? "sale-returns.create" : "purchase-returns.create";
    // Uses the permission names the repo's requests are made under; without the permission no
    // request is sent.
    if (!PermissionService(m_container).hasPermission(QString::fromLatin1(permission))) {
        if (m_context.overlay)
            m_context.overlay->dismiss();
        ui::TolvaneCustomSnackBar::show(this, false, s.permissionDenied());
        co_return;
    }
    // The payment rows are read before the wait, so edits made while the request runs do not reach
    // it.
    for (const PaymentEntry& entry : m_payments->payments())
        data.payments.append(entry.toJson());

    // Holds the busy flag that the guard above reads, together with the confirm button, until the
    // coroutine ends, whichever way it returns.
    const SavingMark mark(this, m_submitting, m_confirm);
    // The screen can be destroyed during the wait; this pointer then turns null, whereas this
    // would dangle.
    QPointer<InvoiceReturnScreen> self(this);
    // Shared with the repo's task, so the feedback object lives as long as either side still holds
    // it.
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
    const InvoiceReturnRepo repo;
    bool accepted = false;
    QString failure;
    try {
        // Starting and awaiting both sit inside the try, because an exception thrown in the repo's
        // coroutine comes out at the co_await.
        auto sending = m_invoice.isSale ? repo.createSalesReturn(feedback, m_container, data)
                                        : repo.createPurchaseReturn(feedback, m_container, data);
        accepted = co_await sending;
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    // Has to come before any use of a member, the overlay in m_context included.
    if (!self)
        co_return;
    // After an accepted return the overlay is left alone, because the repo uses it for the success
    // notice and a dismiss would cut that short.
    if (m_context.overlay && !accepted)
        m_context.overlay->dismiss();
    if (!failure.isEmpty()) {
        ui::TolvaneCustomSnackBar::show(this, false, failure);
        co_return;
    }
    // Reached when the repo answers false without throwing, and also when an exception carried no
    // text. The page stays open with its quantities and payment row for another try.
    if (!accepted) {
        overlayError(s.failedToProcessReturn());
        co_return;
    }
    close();
}

} // namespace orvella::sales
