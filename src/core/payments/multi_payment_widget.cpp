/*
 * Keeps a list of payment rows and the owner's amount field in step. A touched row runs
 * calculateTotalsFromPayments, which writes the sum to the owner; a touched owner's field runs
 * onTotalAmountSync, which copies its text into a lone row. m_isSyncing keeps either write from
 * setting off the other, and m_leaving stops both during destruction. The bank list and the
 * switches meet in refreshRows, which pushes position, choices and locks to the rows, so it has to
 * follow a change to m_rows, m_banks or a switch.
 */
#include "core/payments/multi_payment_widget.h"

#include "core/crud/client_session_provider.h"
#include "core/records/bank_account_provider.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/line_icons.h"
#include "core/widgets/widget_colors.h"
#include "core/widgets/widget_texts.h"
#include "core/payments/payment_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvella::sales {

namespace {

namespace wc = widget_colors;

const QColor kAccentColor = ui::role::kAccent;

} // namespace

MultiPaymentWidget::MultiPaymentWidget(state::ProviderContainer& container, QLineEdit* totalAmountController,
    MultiPaymentOptions options, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_total(totalAmountController)
    , m_options(std::move(options))
    , m_title(new QLabel(widget_texts::message(&S::paymentTypes, "Payment Type"), this))
    , m_loading(new QProgressBar(this))
    , m_error(new QLabel(this))
    , m_body(new QWidget(this))
    , m_rowsBox(new QWidget(m_body))
    , m_add(new QPushButton(widget_texts::message(&S::addPayment, "Add Payment"), m_body))
{
    setObjectName(QStringLiteral("multiPaymentWidget"));
    auto* column = ui::column(this, {0, 0, 0, 0}, 0);

    m_title->setObjectName(QStringLiteral("multiPaymentTitle"));
    m_title->setFont(wc::font(16, 600));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(wc::kInk.name()));
    column->addWidget(m_title);
    column->addSpacing(10);

    m_loading->setObjectName(QStringLiteral("paymentBanksLoading"));
    // An empty range turns the bar into a busy indicator with no percentage.
    m_loading->setRange(0, 0);
    m_loading->setTextVisible(false);
    m_loading->setFixedSize(120, 6);
    column->addWidget(m_loading, 0, Qt::AlignHCenter);

    m_error->setObjectName(QStringLiteral("paymentBanksError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->hide();
    column->addWidget(m_error);

    auto* bodyColumn = ui::column(m_body, {0, 0, 0, 0}, 0);
    ui::column(m_rowsBox, {0, 0, 0, 0}, 0);
    bodyColumn->addWidget(m_rowsBox);
    bodyColumn->addSpacing(4);
    m_add->setObjectName(QStringLiteral("addPaymentButton"));
    m_add->setIcon(QIcon(line_icons::plus(18, kAccentColor)));
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setFlat(true);
    m_add->setFont(wc::font(14, 600));
    m_add->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 8px;"
                                        " padding: 6px 14px; background: transparent; }")
                             .arg(kAccentColor.name()));
    bodyColumn->addWidget(m_add, 0, Qt::AlignRight);
    // Only the view waits for the banks: the rows inside exist from the start, and payments() and
    // validate() already work on them.
    m_body->hide();
    column->addWidget(m_body);
    column->addStretch(1);

    // The rows start from the recorded payments; only then do they feed the owner's field, so
    // starting writes nothing into it.
    for (const PaymentEntry& entry : initialPaymentEntries(m_options.initialPayments, m_options.showWalletOption))
        appendRow(entry);
    if (m_total) {
        connect(m_total, &QLineEdit::textChanged, this, &MultiPaymentWidget::onTotalAmountSync);
        // Cursor and selection moves count as well, so moving about in the owner's field is enough
        // to bring a differing lone row back in line.
        connect(m_total, &QLineEdit::cursorPositionChanged, this, &MultiPaymentWidget::onTotalAmountSync);
        connect(m_total, &QLineEdit::selectionChanged, this, &MultiPaymentWidget::onTotalAmountSync);
    }
    connect(m_add, &QPushButton::clicked, this, &MultiPaymentWidget::addPaymentRow);

    m_banksWatch = m_container.watch(cash_bank::bankListProvider, this,
        [this](const state::AsyncValue<cash_bank::BankListModel>& banks) { showBanks(banks); });
    // Shows the present state at once instead of waiting for the next change of the list.
    showBanks(m_container.read(cash_bank::bankListProvider));
}

MultiPaymentWidget::~MultiPaymentWidget()
{
    // Rows going away must not write into the owner's field any more.
    m_leaving = true;
    // m_total is a QPointer and reads null if the owner's field was destroyed first.
    if (m_total)
        disconnect(m_total, nullptr, this, nullptr);
}

QList<PaymentEntry> MultiPaymentWidget::payments() const
{
    QList<PaymentEntry> entries;
    for (const PaymentRow* row : m_rows)
        entries.append(row->entry());
    return entries;
}

QString MultiPaymentWidget::paymentsJsonText() const
{
    // The sales:: prefix is needed: the bare name would find this member, which takes no argument.
    return sales::paymentsJsonText(payments());
}

bool MultiPaymentWidget::validate()
{
    // row->validate() stands left of &&, so each row runs and shows its messages even after an
    // earlier one failed.
    bool valid = true;
    for (PaymentRow* row : m_rows)
        valid = row->validate() && valid;
    return valid;
}

void MultiPaymentWidget::setShowChequeOption(bool show)
{
    m_options.showChequeOption = show;
    refreshRows();
}

void MultiPaymentWidget::setShowWalletOption(bool show)
{
    m_options.showWalletOption = show;
    refreshRows();
}

void MultiPaymentWidget::setSinglePaymentMode(bool single)
{
    // No row is added or dropped here: if several exist when the mode is switched on, they stay
    // and turn read-only.
    m_options.singlePaymentMode = single;
    refreshRows();
}

void MultiPaymentWidget::setLockPaymentType(bool locked)
{
    m_options.lockPaymentType = locked;
    refreshRows();
}

void MultiPaymentWidget::setOnPaymentsChanged(std::function<void()> callback)
{
    // An empty function is accepted and turns the notice off, since paymentsChanged tests it
    // before the call.
    m_options.onPaymentsChanged = std::move(callback);
}

PaymentRow* MultiPaymentWidget::appendRow(PaymentEntry entry)
{
    // m_rowsBox owns the row as its parent; m_rows only points to it.
    auto* row = new PaymentRow(std::move(entry), m_rowsBox);
    m_rowsBox->layout()->addWidget(row);
    row->show();
    m_rows.push_back(row);
    connect(row, &PaymentRow::amountTouched, this, &MultiPaymentWidget::calculateTotalsFromPayments);
    // The position is looked up at the click, because removing an earlier row shifts the later
    // ones and a captured index would go stale.
    connect(row, &PaymentRow::removeRequested, this, [this, row] {
        const auto at = std::find(m_rows.begin(), m_rows.end(), row);
        if (at != m_rows.end())
            removePaymentRow(at - m_rows.begin());
    });
    // appendRow itself runs neither the callback nor the sum, which lets the constructor load
    // recorded payments without reporting a change.
    refreshRows();
    return row;
}

void MultiPaymentWidget::addPaymentRow()
{
    appendRow(PaymentEntry {});
    paymentsChanged();
    calculateTotalsFromPayments();
}

void MultiPaymentWidget::removePaymentRow(qsizetype index)
{
    // Tested before the index, so with one row left any index gets the refusal. Without an overlay
    // the refusal is silent.
    if (m_rows.size() < 2) {
        if (auto* overlay = m_container.read(crud::loadingOverlayPortProvider).state())
            overlay->showOverlayNotice(false, QString::fromLatin1(kLastRowRefused));
        return;
    }
    if (index < 0 || index >= rowCount())
        return;
    PaymentRow* row = m_rows.at(std::size_t(index));
    // The row lives on until the event loop deletes it, so its signals are cut now to keep it from
    // touching the totals.
    disconnect(row, nullptr, this, nullptr);
    m_rows.erase(m_rows.begin() + index);
    row->hide();
    // The call may come from this row's own delete button; destroying the row at once would remove
    // a sender that is still emitting.
    row->deleteLater();
    refreshRows();
    // The callback runs before the new sum is written. With rows of 10 and 5, removing the 5 lets
    // it see one payment while the owner's field still reads "15.00"; "10.00" follows.
    paymentsChanged();
    calculateTotalsFromPayments();
}

void MultiPaymentWidget::paymentsChanged()
{
    if (m_options.onPaymentsChanged)
        m_options.onPaymentsChanged();
}

void MultiPaymentWidget::showBanks(const state::AsyncValue<cash_bank::BankListModel>& banks)
{
    m_loading->setVisible(banks.isLoading());
    m_error->setVisible(banks.hasError());
    m_body->setVisible(banks.hasData());
    if (banks.hasError())
        m_error->setText(QStringLiteral("Error loading banks: ") + banks.errorMessage());
    // Only data replaces m_banks. While loading or after a failure the last list stays, and a
    // switch changed meanwhile builds its choices from it.
    if (banks.hasData()) {
        m_banks = banks.requireValue().accounts();
        refreshRows();
    }
}

void MultiPaymentWidget::refreshRows()
{
    const QList<PaymentTypeChoice> choices = paymentTypeChoices(m_banks, m_options.showWalletOption,
        m_options.showChequeOption, widget_texts::message(&S::cash, "Cash"));
    // Matches the refusal in removePaymentRow: one row shows no delete button, two rows show one
    // each.
    const bool several = m_rows.size() > 1;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        PaymentRow* row = m_rows[i];
        row->setIndex(int(i));
        row->setChoices(choices);
        row->setRemovable(several);
        row->setAmountReadOnly(m_options.singlePaymentMode);
        row->setTypeLocked(m_options.lockPaymentType);
    }
    m_add->setVisible(!m_options.singlePaymentMode);
}

void MultiPaymentWidget::onTotalAmountSync()
{
    // With two rows or more there is no single target for the owner's text, so it is left
    // uncopied.
    if (m_isSyncing || m_leaving || m_rows.size() != 1 || !m_total)
        return;
    // setText below makes the row report a change, which calculateTotalsFromPayments drops while
    // this flag is up. Otherwise a "5" being typed would be rewritten as "5.00" in the owner's
    // field.
    m_isSyncing = true;
    QLineEdit* amount = m_rows.front()->amountEdit();
    // Equal text is not set again, because setText would move the row's cursor to the end and drop
    // its selection.
    if (amount->text() != m_total->text())
        amount->setText(m_total->text());
    m_isSyncing = false;
}

void MultiPaymentWidget::calculateTotalsFromPayments()
{
    if (m_isSyncing || m_leaving)
        return;
    m_isSyncing = true;
    QList<QString> amounts;
    for (const PaymentRow* row : m_rows)
        amounts.append(row->amountEdit()->text());
    // Without a sum the owner's field keeps its text. Rows "10" and "5.5" write "15.50".
    const std::optional<QString> sum = paymentsSumText(amounts);
    if (sum && m_total && m_total->text() != *sum)
        m_total->setText(*sum);
    m_isSyncing = false;
}

} // namespace orvella::sales
