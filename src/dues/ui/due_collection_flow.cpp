// The due collection screen's flow: the business record and the party's invoices as they
// arrive, the chosen invoice and the paid amount, the date, and the save.
#include "dues/ui/due_collection_screen.h"
#include "dues/ui/due_invoice_choice.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/navigator.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/session.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/decimal_input_filter.h"
#include "core/widgets/pos_date_picker.h"
#include "core/widgets/pos_modern_text_field.h"
#include "dues/logic/due_providers.h"
#include "dues/logic/due_repo.h"
#include "dues/logic/due_rules.h"
#include "invoices/ui/invoice_screens.h"
#include "core/l10n/s.h"
#include "parties/logic/party_providers.h"
#include "core/payments/multi_payment_widget.h"

#include <QComboBox>
#include <QEvent>
#include <QDoubleValidator>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvella::dues {

namespace {

// The invoice drop-down: a white rounded box with its own chevron, which gives way to a red
// clear button while an invoice is chosen.
void setColour(QLabel* label, const QColor& colour, int size, int weight)
{
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: %2px; font-weight: %3; background: transparent; }")
                             .arg(colour.name())
                             .arg(size)
                             .arg(weight));
}

} // namespace

void DueCollectionScreen::showBusiness()
{
    const auto business = m_container.read(businessInfoProvider);
    const int before = m_stack->currentIndex();
    // A record that failed to read again is not shown as current: the form waits beneath its
    // error, everything entered kept.
    if (business.hasError()) {
        m_businessError->setText(business.errorMessage());
        m_stack->setCurrentIndex(Failed);
    } else if (business.hasValue()) {
        m_stack->setCurrentIndex(Ready);
        if (before != Ready)
            QTimer::singleShot(0, m_paid, [paid = m_paid] { paid->setFocus(Qt::OtherFocusReason); });
    } else {
        m_stack->setCurrentIndex(Loading);
    }
}

void DueCollectionScreen::showInvoices()
{
    const auto answer = m_container.read(dueInvoiceListProvider(m_partyId));
    if (answer.hasError()) {
        // Nothing of an earlier answer stands as current: no invoice to choose and no total to
        // pay against until the list reads again. What was typed stays for then.
        m_invoiceError->setText(answer.errorMessage());
        m_invoiceArea->setCurrentIndex(InvoicesFailed);
        m_totalKnown = true;
        m_totalAmount = 0;
        showAmounts();
        return;
    }
    if (!answer.hasValue()) {
        m_invoiceArea->setCurrentIndex(InvoicesLoading);
        showAmounts();
        return;
    }
    const DueCollectionInvoice& invoices = *answer.value();
    m_invoices = invoices.salesDues.value_or(QList<SalesDuesInvoice> {});
    {
        const QSignalBlocker blocker(m_invoiceChoice);
        m_invoiceChoice->clear();
        QStringList numbers;
        numbers.reserve(m_invoices.size());
        for (const SalesDuesInvoice& invoice : m_invoices)
            numbers.append(invoice.invoiceNumber.value_or(QString()));
        m_invoiceChoice->addItems(numbers);
        // A fresh answer keeps the chosen invoice while it is still open.
        int chosen = -1;
        if (m_selectedInvoice) {
            for (qsizetype i = 0; i < m_invoices.size() && chosen < 0; ++i) {
                if (m_invoices.at(i) == *m_selectedInvoice)
                    chosen = int(i);
            }
            if (chosen < 0)
                m_selectedInvoice.reset();
        }
        m_invoiceChoice->setCurrentIndex(chosen);
    }
    static_cast<InvoiceChoice*>(m_invoiceChoice)->showChosen(m_selectedInvoice.has_value());
    m_invoiceArea->setCurrentIndex(InvoicesReady);
    // Typed before the answer came, the paid amount is checked against the total now.
    m_totalKnown = true;
    if (!m_selectedInvoice)
        setTotal(generalDue(invoices));
    else
        setTotal(m_selectedInvoice->dueAmount ? m_selectedInvoice->dueAmount->toDouble() : 0.0);
    if (m_awaitingDue && answer.hasData()) {
        // The due as it stands after a collection that may have been recorded: shown before
        // Save takes another press.
        m_awaitingDue = false;
        m_totalDue->setText(totalDueFigure(orvella::currency(), invoices.due));
        endSaving();
    }
}

void DueCollectionScreen::setTotal(double total)
{
    m_totalAmount = total;
    // A paid amount that no longer fits the total is refused, as when it is typed.
    if (paysMoreThanDue(m_paidAmount, m_totalAmount))
        refusePaid();
    showAmounts();
}

void DueCollectionScreen::chooseInvoice(int index)
{
    if (index < 0 || index >= m_invoices.size())
        return;
    m_paidAmount = 0;
    m_paid->clear();
    m_selectedInvoice = m_invoices.at(index);
    static_cast<InvoiceChoice*>(m_invoiceChoice)->showChosen(true);
    setTotal(m_selectedInvoice->dueAmount ? m_selectedInvoice->dueAmount->toDouble() : 0.0);
}

void DueCollectionScreen::clearInvoice()
{
    m_selectedInvoice.reset();
    m_invoiceChoice->setCurrentIndex(-1);
    static_cast<InvoiceChoice*>(m_invoiceChoice)->showChosen(false);
    const auto answer = m_container.read(dueInvoiceListProvider(m_partyId));
    setTotal(answer.hasValue() ? generalDue(*answer.value()) : 0.0);
}

void DueCollectionScreen::onPaidTextChanged(const QString& text)
{
    const double value = paidAmountOf(text);
    // Until the invoices have arrived there is no total to hold it against: the answer checks it.
    if (text.isEmpty() || !m_totalKnown || !paysMoreThanDue(value, m_totalAmount)) {
        m_paidAmount = text.isEmpty() ? 0.0 : value;
        showAmounts();
        return;
    }
    refusePaid();
    showAmounts();
}

void DueCollectionScreen::refusePaid()
{
    m_paidAmount = 0;
    showError(S::of(this).youCanNotPayMoreThenDue());
    // Emptied once the change that brought it has run its course, so that a single payment row
    // follows the field.
    QTimer::singleShot(0, m_paid, [this] {
        if (paysMoreThanDue(paidAmountOf(m_paid->text()), m_totalAmount))
            m_paid->clear();
    });
}

void DueCollectionScreen::showAmounts()
{
    const QString symbol = orvella::currency();
    m_total->setText(summaryAmount(symbol, m_totalAmount));
    const double left = calculateDueAmount(m_paidAmount);
    m_left->setText(summaryAmount(symbol, left));
    setColour(m_left, left > 0 ? ui::role::kDanger : ui::role::kSuccess, 15, 700);
}

void DueCollectionScreen::endSaving()
{
    m_saving = false;
    m_save->setEnabled(true);
}

void DueCollectionScreen::showError(const QString& text) const
{
    if (m_context.overlay)
        m_context.overlay->showError(text);
}

QCoro::Task<void> DueCollectionScreen::pickDate()
{
    QPointer<DueCollectionScreen> self(this);
    auto* clock = m_context.service<Clock>(QString::fromLatin1(channels::clock));
    const QDate today = (clock ? clock->now() : QDateTime::currentDateTime()).date();
    auto picking = showPosDatePicker(this, QDate(2015, 8, 1), today, QDate(2101, 1, 1));
    const std::optional<QDate> picked = co_await picking;
    if (!self || !picked)
        co_return;
    // The day changes; the time of day stays the one the screen was opened at.
    m_selectedDate.setDate(*picked);
    m_date->setText(QLocale::c().toString(m_selectedDate.date(), QStringLiteral("yyyy-MM-dd")));
}

QCoro::Task<void> DueCollectionScreen::save()
{
    if (m_saving)
        co_return;
    const S& s = S::of(this);
    if (!(m_paidAmount > 0) || !(m_totalAmount > 0)) {
        showError(s.noDueSelected());
        co_return;
    }
    if (paysMoreThanDue(m_paidAmount, m_totalAmount)) {
        refusePaid();
        showAmounts();
        co_return;
    }
    if (!m_payments || m_payments->rowCount() == 0) {
        showError(s.noDueSelected());
        co_return;
    }
    // Every row needs its type and an amount that is not negative.
    if (!m_payments->validate())
        co_return;

    // One request per collection: the button stays off until the answer is handled.
    m_saving = true;
    m_save->setEnabled(false);
    DueCollectRequest request;
    request.partyId = m_party.id.value_or(JsonNumber::integer(0));
    if (m_selectedInvoice)
        request.invoiceNumber = m_selectedInvoice->invoiceNumber;
    request.paymentDate = paymentDateText(m_selectedDate);
    request.payments = m_payments->payments();
    request.payDueAmount = JsonNumber::parse(m_paid->text()).value_or(JsonNumber::real(m_paidAmount));

    QPointer<DueCollectionScreen> self(this);
    QPointer<navigation::Navigator> navigator = navigation::Navigator::of(this);
    AppContext& context = m_context;
    state::ProviderContainer& container = m_container;
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(container));
    feedback->showBusy(QString());
    auto collecting = dueRepo().dueCollect(feedback, container, std::move(request));
    const DueCollectOutcome outcome = co_await collecting;
    if (!self)
        co_return;
    if (outcome.status == DueCollectStatus::Unconfirmed) {
        // It may have been recorded: everything entered stays, and Save waits until the party's
        // due has been read again and is shown, so that a second press is made knowing it.
        m_awaitingDue = true;
        container.refresh(dueInvoiceListProvider(m_partyId));
        container.refresh(parties::partiesProvider);
        co_return;
    }
    if (!outcome.recorded()) {
        // Nothing was recorded: everything entered stays for another try.
        endSaving();
        co_return;
    }
    if (!navigator || navigator->currentPage() != self)
        co_return;
    if (outcome.collection) {
        const auto business = container.read(businessInfoProvider);
        [[maybe_unused]] auto pushed = navigator->push(
            invoices::makeDueInvoice(context, *outcome.collection,
                business.hasValue() ? *business.value() : BusinessInformationModel {}, true),
            { QStringLiteral("Due Invoice"), {} });
        co_return;
    }
    // Recorded without a receipt to show: back to the due list, which shows the new due.
    navigator->pop();
}

} // namespace orvella::dues
