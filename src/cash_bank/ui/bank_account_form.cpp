// The bank account form: add or edit an account, with its optional details and opening date.
#include "cash_bank/ui/bank_screens.h"
#include "core/ui/layout_kit.h"

#include "cash_bank/logic/bank_account_repo.h"
#include "cash_bank/logic/bank_transaction_history.h"
#include "cash_bank/logic/money_rules.h"
#include "cash_bank/logic/transaction_kinds.h"
#include "cash_bank/ui/money_transfer_form.h"
#include "cash_bank/ui/money_ui.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/documents/format/number_format.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/platform/clock.h"
#include "core/records/bank_account_provider.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/delete_confirmation_dialog.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/widgets/pull_to_refresh.h"
#include "core/widgets/retry_panel.h"
#include "core/widgets/saving_mark.h"
#include "core/widgets/view_modal_sheet.h"
#include "core/l10n/s.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace orvella::cash_bank {

namespace {

using ui::errorLabel;
using ui::showError;
using ui::labelled;
using ui::line;
using ui::pageBody;

} // namespace

// --- The form ---------------------------------------------------------------------------------

AddEditNewBank::AddEditNewBank(state::ProviderContainer& container, std::optional<BankData> bank, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_bank(std::move(bank))
{
    // The widgets are created first and filled afterwards, because setChosenDate and the filling
    // code below write straight into them.
    const S& s = S::of(this);
    setObjectName(QStringLiteral("addEditNewBank"));
    QWidget* body = pageBody("bankFormBody");
    auto* column = ui::titledColumn(body, isEditing() ? s.editBankAccounts() : s.addNewBankAccounts(), this, true);
    auto* card = new QWidget(body);
    auto* grid = orvella::ui::grid(card, {24, 24, 24, 24});
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(14);
    m_name = line("bankNameField", s.enterAccountDisplayName(), card);
    m_nameError = errorLabel(card, "bankNameError");
    m_balance = line("openingBalanceField", QStringLiteral("Ex: 500"), card);
    m_balanceError = errorLabel(card, "openingBalanceError");
    grid->addWidget(labelled(s.accountDisplayName(), m_name, m_nameError, card), 0, 0);
    grid->addWidget(labelled(s.openingBalance() + QStringLiteral(" (") + currency() + u')', m_balance, m_balanceError, card), 0, 1);
    // The picker opens on the chosen day, or on today when none is chosen. m_date is read at the
    // click, so it follows later changes.
    const ui::CalendarField dateInput = ui::calendarField(card, "asOfDateField", "asOfDateButton", this, [this] {
        ui::pickFormDay(this, m_date.value_or(QDate::currentDate()), [this](QDate day) { setChosenDate(day); });
    });
    m_dateField = dateInput.field;
    m_dateField->setPlaceholderText(QStringLiteral("DD/MM/YYYY"));
    m_dateField->setMinimumHeight(40);
    m_dateError = errorLabel(card, "asOfDateError");
    grid->addWidget(labelled(s.asOfDate(), dateInput.row, m_dateError, card), 1, 0);
    m_toggle = new QPushButton(QStringLiteral("+ ") + s.addMoreFiled(), card);
    m_toggle->setObjectName(QStringLiteral("moreFieldsToggle"));
    m_toggle->setFlat(true);
    m_toggle->setStyleSheet(QStringLiteral("color: %1; font-weight: 600; text-align: left;").arg(ui::kGreen.name()));
    grid->addWidget(m_toggle, 2, 0);
    m_details = new QWidget(card);
    auto* details = orvella::ui::grid(m_details, {0, 0, 0, 0});
    details->setHorizontalSpacing(20);
    m_number = line("accountNumberField", s.enterAccountName(), m_details);
    m_ifsc = line("ifscField", QStringLiteral("Ex: DBBL0001234"), m_details);
    m_upi = line("upiField", QStringLiteral("yourname@upi"), m_details);
    m_bankName = line("bankNameDetailField", s.enterBankName(), m_details);
    m_holder = line("holderField", s.enterAccountHolderName(), m_details);
    // The five details pass no error label because validate doesn't check them; they may stay
    // blank.
    details->addWidget(labelled(s.accountNumber(), m_number, nullptr, m_details), 0, 0);
    details->addWidget(labelled(s.ifscCode(), m_ifsc, nullptr, m_details), 0, 1);
    details->addWidget(labelled(s.upiIdForQrCode(), m_upi, nullptr, m_details), 1, 0);
    details->addWidget(labelled(s.bankName(), m_bankName, nullptr, m_details), 1, 1);
    details->addWidget(labelled(s.accountHolderName(), m_holder, nullptr, m_details), 2, 0);
    m_details->hide();
    grid->addWidget(m_details, 3, 0, 1, 2);
    connect(m_toggle, &QPushButton::clicked, this, [this] {
        // isHidden reports whether the details themselves were hidden. isVisible would also be
        // false while the page is not on screen, and would give the wrong direction then.
        const bool show = m_details->isHidden();
        m_details->setVisible(show);
        m_toggle->setText((show ? QStringLiteral("- ") + S::of(this).hideFiled() : QStringLiteral("+ ") + S::of(this).addMoreFiled()));
    });
    m_invoice = new QCheckBox(s.printBankDetailsAndInvoice(), card);
    m_invoice->setObjectName(QStringLiteral("showInInvoiceBox"));
    grid->addWidget(m_invoice, 4, 0, 1, 2);
    // The empty row below the last field takes the spare height, which keeps the fields together
    // at the top of the card.
    grid->setRowStretch(5, 1);
    column->addWidget(card, 1);
    // One button with two roles: it leaves the page when editing and empties the form when adding.
    // resetOrCancel makes the same choice, so the caption and the action must change together.
    auto* secondary = ui::secondaryButton(isEditing() ? s.cancel() : s.resets(), body, "bankResetButton", ui::kRed);
    connect(secondary, &QPushButton::clicked, this, &AddEditNewBank::resetOrCancel);
    m_save = ui::primaryButton(s.save(), body, "bankSaveButton");
    // The returned task is dropped, but the coroutine still runs on to its end.
    connect(m_save, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(ui::bottomBar({ secondary, m_save }, body));

    if (m_bank) {
        m_name->setText(m_bank->name.value_or(QString()));
        // A missing balance leaves the field blank, so validate asks for one instead of a made-up
        // 0 being saved.
        if (m_bank->openingBalance)
            m_balance->setText(m_bank->openingBalance->toString());
        m_invoice->setChecked(m_bank->showsInInvoice());
        if (m_bank->openingDate) {
            // When the stored text holds no readable date, m_date stays empty although the field
            // shows text. submit checks m_date itself for this case.
            const auto date = leadingDate(m_bank->openingDate);
            if (date)
                setChosenDate(*date);
            else
                m_dateField->setText(*m_bank->openingDate); // shown as it came; no date is chosen
        }
        // An account without details is read as an empty BankMeta, so the five fields below need
        // no separate test.
        const BankMeta meta = m_bank->meta.value_or(BankMeta());
        m_number->setText(meta.accountNumber.value_or(QString()));
        m_ifsc->setText(meta.ifscCode.value_or(QString()));
        m_upi->setText(meta.upiId.value_or(QString()));
        m_bankName->setText(meta.bankName.value_or(QString()));
        m_holder->setText(meta.accountHolder.value_or(QString()));
        // An account with details opens with them shown, even when all five are empty.
        if (m_bank->meta) {
            m_details->show();
            m_toggle->setText(QStringLiteral("- ") + s.hideFiled());
        }
    } else {
        setChosenDate(QDate::currentDate());
    }
    // Enter in any of these seven fields saves, just like the button. The date field is not among
    // them. A second Enter during a save is stopped by m_saving.
    for (QLineEdit* field : { m_name, m_balance, m_number, m_ifsc, m_upi, m_bankName, m_holder })
        connect(field, &QLineEdit::returnPressed, this, [this] { submit(); });
    ui::installBody(this, body);
    // Giving focus to the page puts the cursor in the name field.
    setFocusProxy(m_name);
}

// Keeps the day and its shown text in step, with no date clearing both. Only m_date is sent when
// saving; the text is for display, so a day must be set through here and not by writing to the
// field.
void AddEditNewBank::setChosenDate(std::optional<QDate> date)
{
    m_date = date;
    m_dateField->setText(date ? shownFormDate(*date) : QString());
}

// Checks name, balance and date, and updates all three error lines before it answers, so the user
// sees the problems together and lines that are now right get cleared. It looks at the date's
// text, not at m_date, so a true result doesn't promise a chosen day.
bool AddEditNewBank::validate()
{
    const S& s = S::of(this);
    QString balanceProblem;
    if (m_balance->text().isEmpty())
        balanceProblem = s.openingBalanceIsRequired();
    else if (!typedAmount(m_balance->text()))
        balanceProblem = s.invalidAmount(); // never sent as 0
    showError(m_nameError, m_name->text().isEmpty() ? s.displayNameIsRequired() : QString());
    showError(m_balanceError, balanceProblem);
    showError(m_dateError, m_dateField->text().isEmpty() ? s.dateIsRequired() : QString());
    return !m_name->text().isEmpty() && balanceProblem.isEmpty() && !m_dateField->text().isEmpty();
}

// Runs from the save button and from Enter. It validates, gathers the values while the fields
// can't change in between, then awaits an update or a create. The feedback object goes along with
// the repo call, and the result is not examined here.
QCoro::Task<void> AddEditNewBank::submit()
{
    if (m_saving)
        co_return;
    // Validation comes before the date test, so the field errors are shown even when the missing
    // date ends the attempt.
    const bool valid = validate();
    // Needed besides validate: a stored date that couldn't be read leaves text in the field but no
    // day, and *m_date below would then have no value.
    if (!m_date) {
        orvella::ui::TolvaneCustomSnackBar::show(this, false, QStringLiteral("As of Date is required."));
        co_return;
    }
    if (!valid)
        co_return;
    // The details are trimmed, and a blank one is set to an empty string rather than left absent.
    // The name is sent as typed.
    BankMeta meta;
    meta.accountNumber = m_number->text().trimmed();
    meta.ifscCode = m_ifsc->text().trimmed();
    meta.upiId = m_upi->text().trimmed();
    meta.bankName = m_bankName->text().trimmed();
    meta.accountHolder = m_holder->text().trimmed();
    // Read without a test because validate has just refused text that typedAmount can't read, and
    // there is no await in between.
    const JsonNumber balance = *typedAmount(m_balance->text());
    // The mark lives in the coroutine's frame, so it lasts across the await and goes away when
    // submit ends, however it ends.
    const SavingMark mark(this, m_saving, m_save);
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
    const BankRepo repo;
    // Only an account that has an id can be updated; without one the values are sent as a new
    // account.
    if (m_bank && m_bank->id) {
        auto saving = repo.updateBank(feedback, m_container, *m_bank->id, meta, m_name->text(), balance, wireDate(*m_date),
            m_invoice->isChecked() ? 1 : 0);
        co_await saving;
    } else {
        auto saving = repo.createBank(feedback, m_container, meta, m_name->text(), balance, wireDate(*m_date),
            m_invoice->isChecked() ? 1 : 0);
        co_await saving;
    }
}

void AddEditNewBank::resetOrCancel()
{
    if (isEditing()) {
        // Editing is left without touching the fields, so typed changes are simply dropped with
        // the page.
        navigation::popIfOnTop(this);
        return;
    }
    for (QLineEdit* field : { m_name, m_balance, m_number, m_ifsc, m_upi, m_bankName, m_holder })
        field->clear();
    m_invoice->setChecked(false);
    // Hiding the details and resetting the caption go together; otherwise the toggle would offer
    // to hide fields that are already hidden.
    m_details->hide();
    m_toggle->setText(QStringLiteral("+ ") + S::of(this).addMoreFiled());
    // Today is the starting value for a new account, as in the constructor, so a reset form
    // already has a valid date.
    setChosenDate(QDate::currentDate());
    // Removes messages left by a failed save, which would otherwise stand beside fields that were
    // just emptied.
    for (QLabel* error : { m_nameError, m_balanceError, m_dateError })
        showError(error, QString());
}

void AddEditNewBank::keyPressEvent(QKeyEvent* event)
{
    if (ui::popOnEscape(this, event))
        return;
    // Keys that popOnEscape didn't use go to the base class, which lets them travel on to the
    // parent.
    QWidget::keyPressEvent(event);
}

} // namespace orvella::cash_bank
