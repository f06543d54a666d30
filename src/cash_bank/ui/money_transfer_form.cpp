/*
 * Builds one page that serves five kinds of money movement and sends the result to the cash or the
 * bank repository. The constructor creates only the controls its kind needs, and later code tests
 * the other pointers for null instead of testing the kind again. Except for a cash adjustment, the
 * page waits on the bank list: syncBanks() shows an error, a message or the form, and sets
 * m_banksReady, without which submit() does nothing. Account boxes and m_banks must stay in the
 * same order, because a selected row is used as an index into the list. submit() validates, copies
 * the fields into an input record and awaits the request.
 */
#include "cash_bank/ui/money_transfer_form.h"

#include "cash_bank/logic/bank_transaction_repo.h"
#include "cash_bank/logic/cash_in_hand_repo.h"
#include "cash_bank/logic/money_rules.h"
#include "cash_bank/logic/transaction_kinds.h"
#include "cash_bank/ui/money_ui.h"
#include "cash_bank/ui/reusable_image_picker.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/records/bank_account_provider.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/theme_roles.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/list_page_frame.h"
#include "core/l10n/s.h"
#include "core/widgets/saving_mark.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace orvella::cash_bank {

namespace {

using ui::errorLabel;
using ui::showError;

// Field titles on this form are in the ink colour.
QWidget* labelled(const QString& text, QWidget* field, QLabel* error, QWidget* parent)
{
    return ui::labelled(text, field, error, parent, QStringLiteral("font-weight: 600; color: %1;").arg(ui::kInk.name()));
}

// Only AdjustCash and CashToBank have an edit title. submit() likewise has an update path for just
// these two, so for the bank kinds `editing` changes nothing.
QString titleOf(MoneyTransferForm::Kind kind, bool editing, const S& s)
{
    switch (kind) {
    case MoneyTransferForm::Kind::AdjustCash:
        return editing ? s.editCashAdjustment() : s.adjustCashBalance();
    case MoneyTransferForm::Kind::CashToBank:
        return editing ? s.editCashToBank() : s.cashToBankTransfer();
    case MoneyTransferForm::Kind::AdjustBank:
        return s.adjustBankBalance();
    case MoneyTransferForm::Kind::BankToBank:
        return s.bankToBankTransfer();
    case MoneyTransferForm::Kind::BankToCash:
        return s.bankToCashTransfer();
    }
    // Not reached for the five kinds above. With no default label in the switch, a compiler that
    // checks enum switches can point out a newly added kind.
    return {};
}

// The box starts without items; buildBankChoices() fills it once the accounts are read. The hint
// shows while the current index is -1, which is also how chosenBank() recognises "nothing chosen".
QComboBox* accountBox(const char* name, const QString& hint, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setPlaceholderText(hint);
    box->setMinimumHeight(40);
    return box;
}

// Shows the cash side of a transfer, which is not a choice. No member keeps the field and submit()
// never reads it: the kind alone says that cash is involved.
QLineEdit* fixedCash(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(QStringLiteral("Cash"), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setMinimumHeight(40);
    return edit;
}

} // namespace

// The order matters: the fields are built first, then filled from the record, then the image
// picker receives the kept image, and the bank list is read last, because syncBanks() fills the
// boxes and switches to m_formPage.
MoneyTransferForm::MoneyTransferForm(
    state::ProviderContainer& container, Kind kind, std::optional<TransactionData> transaction, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_kind(kind)
    , m_transaction(std::move(transaction))
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("moneyTransferForm"));
    QWidget* body = ui::formFieldsBody("moneyFormBody");
    auto* column = ui::titledColumn(body, titleOf(kind, isEditing(), s), this, true);

    auto* holder = new QWidget(body);
    m_stack = new QStackedLayout(holder);
    QLabel* message = ui::plainLabel(QString(), holder,
        QStringLiteral("color: %1; font-size: 15px;").arg(orvella::ui::role::kNeutral.name()));
    message->setObjectName(QStringLiteral("formMessage"));
    message->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(message);
    m_frame = new ListPageFrame(m_container, this, m_stack, [this] { syncBanks(); });
    m_frame->setMessagePage(message);
    m_frame->addErrorPage(QStringLiteral("formBanksError"));
    m_frame->setRefresh([this] { m_container.invalidate(bankListProvider); });

    auto* scroll = orvella::ui::scrollArea(holder);
    m_form = new QWidget(scroll);
    m_form->setObjectName(QStringLiteral("moneyFormPage"));
    // The id selector limits the background to this page; a bare rule would be inherited by each
    // child widget.
    m_form->setStyleSheet(QStringLiteral("#moneyFormPage { background: %1; }").arg(ui::kSurface.name()));
    auto* grid = orvella::ui::grid(m_form, {24, 24, 24, 24});
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(16);
    // Created for every kind because validate() writes to it without a null check. AdjustCash
    // never places it in the grid, and its text stays empty there.
    m_choiceError = errorLabel(m_form, "choiceError");

    // Row 0 differs by kind. The pointers a case does not set are the ones tested later: m_addCash
    // in chooseType(), m_type in adjustmentCode(), m_from and m_to in buildBankChoices() and
    // chosenBank().
    switch (kind) {
    case Kind::AdjustCash: {
        auto* choices = new QWidget(m_form);
        auto* row = orvella::ui::row(choices, {0, 0, 0, 0});
        // Labelled when the form is built, so they follow the language.
        m_addCash = ui::secondaryButton(QStringLiteral("＋ ") + s.addCash(), choices, "addCashChoice", ui::kGreen);
        m_reduceCash = ui::secondaryButton(QStringLiteral("－ ") + s.reduceCash(), choices, "reduceCashChoice", ui::kRed);
        connect(m_addCash, &QPushButton::clicked, this, [this] { chooseType(true); });
        connect(m_reduceCash, &QPushButton::clicked, this, [this] { chooseType(false); });
        row->addWidget(m_addCash, 1);
        row->addWidget(m_reduceCash, 1);
        grid->addWidget(choices, 0, 0, 1, 2);
        break;
    }
    case Kind::CashToBank:
        grid->addWidget(labelled(s.from(), fixedCash("fromCash", m_form), nullptr, m_form), 0, 0);
        m_to = accountBox("toBank", s.selectOneAccount(), m_form);
        grid->addWidget(labelled(s.to(), m_to, m_choiceError, m_form), 0, 1);
        break;
    case Kind::AdjustBank:
        m_from = accountBox("accountBox", s.selectOne(), m_form);
        grid->addWidget(labelled(s.accountNumber(), m_from, m_choiceError, m_form), 0, 0);
        m_type = new QComboBox(m_form);
        m_type->setObjectName(QStringLiteral("typeBox"));
        // The label is only for display; the code is stored as item data, and adjustmentCode()
        // sends that. Increase has to stay first, since resetForm() returns to index 0.
        m_type->addItem(QString::fromLatin1(kIncreaseBalance.label), QString::fromLatin1(kIncreaseBalance.code));
        m_type->addItem(QString::fromLatin1(kDecreaseBalance.label), QString::fromLatin1(kDecreaseBalance.code));
        m_type->setMinimumHeight(40);
        grid->addWidget(labelled(s.type(), m_type, nullptr, m_form), 0, 1);
        break;
    case Kind::BankToBank:
        m_from = accountBox("fromBank", s.selectOne(), m_form);
        m_to = accountBox("toBank", s.selectOne(), m_form);
        // Only this kind has two account boxes to check, so only here is there a second error
        // label; validate() and resetForm() test it for null.
        m_toError = errorLabel(m_form, "toChoiceError");
        grid->addWidget(labelled(s.from(), m_from, m_choiceError, m_form), 0, 0);
        grid->addWidget(labelled(s.to(), m_to, m_toError, m_form), 0, 1);
        // Each box greys out its own choice in the other one. The argument order is the changed
        // box first, then the box whose items are updated.
        connect(m_from, &QComboBox::currentIndexChanged, this, [this] { disableOther(m_from, m_to); });
        connect(m_to, &QComboBox::currentIndexChanged, this, [this] { disableOther(m_to, m_from); });
        break;
    case Kind::BankToCash:
        m_from = accountBox("fromBank", s.selectOneAccount(), m_form);
        grid->addWidget(labelled(s.from(), m_from, m_choiceError, m_form), 0, 0);
        grid->addWidget(labelled(s.to(), fixedCash("toCash", m_form), nullptr, m_form), 0, 1);
        break;
    }

    m_amount = new QLineEdit(m_form);
    m_amount->setObjectName(QStringLiteral("amountField"));
    m_amount->setPlaceholderText(QStringLiteral("Ex: 500"));
    m_amount->setMinimumHeight(40);
    m_amountError = errorLabel(m_form, "amountError");
    grid->addWidget(labelled(s.amount() + QStringLiteral(" (") + currency() + u')', m_amount, m_amountError, m_form), 1, 0);

    const ui::CalendarField dateInput = ui::calendarField(m_form, "dateField", "dateButton", this, [this] { selectDate(); });
    m_dateField = dateInput.field;
    m_dateField->setPlaceholderText(QStringLiteral("DD/MM/YYYY"));
    m_dateField->setMinimumHeight(40);
    m_dateField->installEventFilter(this);
    m_dateError = errorLabel(m_form, "dateError");
    const QString dateLabel = kind == Kind::BankToCash ? s.date() : s.adjustmentDate();
    grid->addWidget(labelled(dateLabel, dateInput.row, m_dateError, m_form), 1, 1);

    m_description = new QPlainTextEdit(m_form);
    m_description->setObjectName(QStringLiteral("descriptionField"));
    m_description->setPlaceholderText(kind == Kind::AdjustCash ? s.description() : s.enterDescription());
    // Room for four lines of text plus 20 pixels for the frame and margins: with a line spacing of
    // 17 the height is 4 × 17 + 20 = 88.
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 4 + 20);
    // Tab moves on to the next control instead of putting a tab character into the note.
    m_description->setTabChangesFocus(true);
    grid->addWidget(labelled(s.description(), m_description, nullptr, m_form), 2, 0, 1, 2);

    // Must run before the picker is built, which takes m_keptImage, and before
    // chooseType(m_credit) below, which paints the cash buttons from the flag set here.
    if (m_transaction) {
        m_keptImage = m_transaction->image;
        if (m_transaction->amount)
            m_amount->setText(m_transaction->amount->toString());
        m_description->setPlainText(m_transaction->note.value_or(QString()));
        // Any type other than debit counts as credit.
        m_credit = m_transaction->type != QLatin1String(kinds::kDebit);
        // Only the date part counts; a date that does not read leaves the field empty, so
        // the user picks one rather than having the record's date changed silently.
        setChosenDate(leadingDate(m_transaction->date));
    } else {
        setChosenDate(QDate::currentDate());
    }
    ReusableImagePicker::Callbacks callbacks;
    // A newly picked file replaces the record's image, so the two are not both set after a pick. A
    // callback without a file leaves the kept image alone.
    callbacks.onImageSelected = [this](std::optional<QString> file) {
        m_file = std::move(file);
        if (m_file)
            m_keptImage.reset();
    };
    // Clears both sources, so an update after a removal carries neither a new file nor the old
    // image.
    callbacks.onImageRemoved = [this] {
        m_file.reset();
        m_keptImage.reset();
    };
    m_picker = new ReusableImagePicker(m_file, m_keptImage, std::move(callbacks), m_form);
    grid->addWidget(m_picker, 3, 0, 1, 2);
    // The empty row below the picker takes the spare height; otherwise it would be spread over the
    // rows with fields.
    grid->setRowStretch(4, 1);
    scroll->setWidget(m_form);
    m_stack->addWidget(scroll);
    m_formPage = scroll;
    column->addWidget(holder, 1);

    // Adjustments offer to start over on the same page, transfers offer to leave it. resetForm()
    // therefore handles just the controls of the two adjustment kinds.
    const bool resets = kind == Kind::AdjustCash || kind == Kind::AdjustBank;
    auto* secondary = ui::secondaryButton(resets ? s.resets() : s.cancel(), body, "secondaryButton", ui::kRed);
    connect(secondary, &QPushButton::clicked, this, [this, resets] {
        if (resets) {
            resetForm();
            return;
        }
        navigation::popIfOnTop(this);
    });
    m_save = ui::primaryButton(isEditing() ? s.update() : s.save(), body, "saveButton");
    // The returned task is dropped on purpose-free terms: a QCoro coroutine starts at once and
    // runs on without its task object.
    connect(m_save, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(ui::bottomBar({ secondary, m_save }, body));
    connect(m_amount, &QLineEdit::returnPressed, this, [this] { submit(); });

    // A cash adjustment has no account box and needs no bank list, so the form is shown and marked
    // ready by hand. For the other kinds only syncBanks() sets m_banksReady; it is called directly
    // as well, so the page reflects the provider's present state without waiting for a change.
    if (kind == Kind::AdjustCash) {
        chooseType(m_credit);
        m_stack->setCurrentWidget(m_formPage);
        m_banksReady = true;
    } else {
        message->setText(QStringLiteral("…"));
        m_frame->watch(bankListProvider);
        syncBanks();
    }
    ui::installBody(this, body);
    // Focus goes to the first input of the kind: the source account, else the destination
    // (CashToBank), else the amount (AdjustCash).
    setFocusProxy(m_from ? static_cast<QWidget*>(m_from) : m_to ? static_cast<QWidget*>(m_to) : m_amount);
}

MoneyTransferForm::~MoneyTransferForm() = default;

// Sets the flag before looking for the buttons, so resetForm() can call it for AdjustBank too,
// where there are no buttons to paint.
void MoneyTransferForm::chooseType(bool credit)
{
    m_credit = credit;
    if (!m_addCash)
        return;
    // Replaces the button's whole style sheet on each call, so both buttons must be painted every
    // time. A chosen Add button gets a #E8F5E9 background, a 2px border and weight 700, while the
    // other gets white, 1px and 500.
    const auto tint = [](QPushButton* button, bool chosen, const QColor& colour) {
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: %3px solid %2;"
                                             " border-radius: 8px; padding: 8px 22px; font-weight: %4; }")
                                  .arg(chosen ? (colour == ui::kGreen ? QStringLiteral("#E8F5E9") : QStringLiteral("#FFEBEE"))
                                              : QStringLiteral("white"),
                                      colour.name(),
                                      chosen ? QStringLiteral("2") : QStringLiteral("1"),
                                      chosen ? QStringLiteral("700") : QStringLiteral("500")));
        button->setProperty("chosen", chosen);
    };
    tint(m_addCash, credit, ui::kGreen);
    tint(m_reduceCash, !credit, ui::kRed);
}

// The type box wins where it exists (AdjustBank); otherwise the flag set by the two cash buttons
// decides. This lets submit() use one call for both adjustment kinds.
QString MoneyTransferForm::adjustmentCode() const
{
    if (m_type)
        return m_type->currentData().toString();
    return QString::fromLatin1(m_credit ? kinds::kCredit : kinds::kDebit);
}

// The only place that writes the date, keeping m_date and the field's text in step. validate()
// looks at the text, while submit() dereferences m_date, so changing one without the other would
// break that dereference.
void MoneyTransferForm::setChosenDate(std::optional<QDate> date)
{
    m_date = date;
    m_dateField->setText(date ? shownFormDate(*date) : QString());
}

void MoneyTransferForm::syncBanks()
{
    const S& s = S::of(this);
    const auto state = m_container.read(bankListProvider);
    // A failed read of the accounts stands in place of the form, also after an earlier good
    // one, so nothing is sent against a list that is not current; the fields keep their input.
    m_banksReady = false;
    // The value is dereferenced below, so this return has to come first. It also leaves
    // m_banksReady false, which blocks submit().
    if (!m_frame->showRead(state, QStringLiteral("Error loading bank accounts: ")))
        return;
    m_banks = state.value()->accounts();
    // A transfer between banks needs two different accounts, so a list of one shows the message (1
    // < 2), while it is enough for the other kinds.
    const qsizetype needed = m_kind == Kind::BankToBank ? 2 : 1;
    if (m_banks.size() < needed) {
        QString empty;
        switch (m_kind) {
        case Kind::CashToBank:
            empty = s.noDestinationBankAccountFond();
            break;
        case Kind::AdjustBank:
            empty = s.pleaseAddAtLeastOneBank();
            break;
        case Kind::BankToBank:
            empty = s.needAtLeastTwoBankAccount();
            break;
        // The constructor does not start the bank read for AdjustCash; its label is here to cover
        // the enum.
        case Kind::BankToCash:
        case Kind::AdjustCash:
            empty = s.noBankAccountsFoundToTransferFrom();
            break;
        }
        m_frame->showMessage(empty);
        return;
    }
    // Ready only after the boxes are refilled: until then their rows may belong to the previous
    // m_banks, and chosenBank() would return the wrong account.
    buildBankChoices();
    m_banksReady = true;
    m_stack->setCurrentWidget(m_formPage);
}

// Refills the boxes from m_banks and keeps each choice by account id, not by row. If the chosen
// account moves from row 0 to row 2, findData() follows it; if it is gone, the result is -1 and
// the box is unselected.
void MoneyTransferForm::buildBankChoices()
{
    for (QComboBox* box : { m_from, m_to }) {
        if (!box)
            continue;
        const QVariant kept = box->currentData();
        // Clearing and refilling would otherwise fire currentIndexChanged and run disableOther()
        // on half-filled boxes. This is why the BankToBank case below calls it by hand.
        const QSignalBlocker blocker(box);
        box->clear();
        // One item per account, in list order, even for an account without an id, because
        // chosenBank() maps the row straight to m_banks. Ids are stored as double, and the lookup
        // for an edited transfer converts the same way so that findData() can match.
        for (const BankData& bank : m_banks)
            box->addItem(bank.name.value_or(QStringLiteral("Unknown")), bank.id ? bank.id->toDouble() : QVariant());
        // Sets -1 explicitly when there was no earlier choice, so that the first account is not
        // taken as chosen by default.
        box->setCurrentIndex(kept.isValid() ? box->findData(kept) : -1);
    }
    // An edited transfer starts on its account; none when it no longer exists.
    if (m_kind == Kind::CashToBank && m_transaction && !m_bankInitialised && m_to->currentIndex() < 0) {
        m_bankInitialised = true;
        if (m_transaction->toBank)
            m_to->setCurrentIndex(m_to->findData(m_transaction->toBank->toDouble()));
    }
    // The refilled items are all enabled again, so the block on picking the same account twice is
    // applied anew in both directions.
    if (m_kind == Kind::BankToBank) {
        disableOther(m_from, m_to);
        disableOther(m_to, m_from);
    }
}

// Goes through every row, not just the taken one, so the earlier choice is released: after a
// change from id 4 to id 9, row 4's item is enabled and that of id 9 disabled. With nothing
// chosen, all items are enabled.
void MoneyTransferForm::disableOther(QComboBox* changed, QComboBox* other)
{
    auto* model = qobject_cast<QStandardItemModel*>(other->model());
    if (!model)
        return;
    const QVariant taken = changed->currentData();
    for (int i = 0; i < model->rowCount(); ++i) {
        QStandardItem* item = model->item(i);
        const bool same = taken.isValid() && changed->currentIndex() >= 0 && item->data(Qt::UserRole) == taken;
        item->setEnabled(!same);
    }
}

// Gives no account for a null box, so submit() can ask for both sides whatever the kind. Rows
// outside m_banks also give none.
std::optional<BankData> MoneyTransferForm::chosenBank(QComboBox* box) const
{
    if (!box || box->currentIndex() < 0 || box->currentIndex() >= m_banks.size())
        return std::nullopt;
    return m_banks.at(box->currentIndex());
}

// Checks every field instead of stopping at the first problem, so all errors show together.
// Passing an empty text clears the message of an earlier attempt.
bool MoneyTransferForm::validate()
{
    const S& s = S::of(this);
    bool valid = true;
    const auto problem = checkAmount(m_amount->text());
    showError(m_amountError, !problem ? QString() : *problem == AmountProblem::Required ? s.amountsIsRequired() : s.invalidAmount());
    valid = valid && !problem;
    showError(m_dateError, m_dateField->text().isEmpty() ? s.dateIsRequired() : QString());
    valid = valid && !m_dateField->text().isEmpty();
    // The first account field's check: "Select account", but "Select one account" for the
    // source of a transfer to cash.
    QString choice;
    if (m_kind == Kind::CashToBank && !chosenBank(m_to))
        choice = s.selectAccount();
    else if (m_kind == Kind::BankToCash && !chosenBank(m_from))
        choice = s.selectOneAccount();
    else if ((m_kind == Kind::AdjustBank || m_kind == Kind::BankToBank) && !chosenBank(m_from))
        choice = s.selectAccount();
    showError(m_choiceError, choice);
    QString toChoice;
    if (m_kind == Kind::BankToBank && !chosenBank(m_to))
        toChoice = s.selectAccount();
    if (m_toError)
        showError(m_toError, toChoice);
    return valid && choice.isEmpty() && toChoice.isEmpty();
}

// Runs from the button, from Return in the amount field and from keyPressEvent(). The first test
// turns away a repeat while a request runs, and any attempt while the accounts are not available.
QCoro::Task<void> MoneyTransferForm::submit()
{
    if (m_saving || !m_banksReady)
        co_return;
    if (!validate())
        co_return;
    const S& s = S::of(this);
    const auto from = chosenBank(m_from);
    const auto to = chosenBank(m_to);
    if (m_kind == Kind::CashToBank && !to) {
        orvella::ui::TolvaneCustomSnackBar::show(this, false, s.pleaseSelectADestinationBankAccounts());
        co_return;
    }
    if (m_kind == Kind::BankToBank) {
        if (!from || !to) {
            orvella::ui::TolvaneCustomSnackBar::show(this, false, s.pleaseSelectBothAccounts());
            co_return;
        }
        // Greyed-out items stop a user's pick, but not an index set in code. Two accounts without
        // ids also compare equal here, and disableOther() cannot match those because their item
        // data is invalid.
        if (from->id == to->id) {
            orvella::ui::TolvaneCustomSnackBar::show(this, false, s.cannotTransferToSameAccounts());
            co_return;
        }
    }
    if ((m_kind == Kind::AdjustBank || m_kind == Kind::BankToCash) && !from) {
        orvella::ui::TolvaneCustomSnackBar::show(this, false,
            m_kind == Kind::AdjustBank ? QStringLiteral("Please select an account and adjustment type.")
                                       : QStringLiteral("Please select an account."));
        co_return;
    }
    // From here on the fields are copied into locals and then into the input, so nothing after a
    // co_await reads a widget.
    const JsonNumber amount = typedAmount(m_amount->text()).value_or(JsonNumber());
    const QString date = wireDate(*m_date);
    const QString note = m_description->toPlainText().trimmed();

    // Declared after the early exits, so a refused attempt never marks the page as saving. It
    // lives in the coroutine until the awaited request is over.
    const SavingMark mark(this, m_saving, m_save);
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
    // "0" stands for a missing account or a missing id.
    const auto idText = [](const std::optional<BankData>& bank) {
        return bank && bank->id ? bank->id->toString() : QStringLiteral("0");
    };
    if (m_kind == Kind::AdjustCash || m_kind == Kind::CashToBank) {
        CashTransferInput input;
        input.amount = amount;
        input.date = date;
        input.imagePath = m_file;
        input.note = note;
        // AdjustCash has no destination box, so `to` is empty and 0 is sent.
        input.toBank = to && to->id ? to->id->toInteger() : 0;
        input.kind = QString::fromLatin1(m_kind == Kind::AdjustCash ? kinds::kAdjustCash : kinds::kCashToBank);
        input.type = m_kind == Kind::AdjustCash ? adjustmentCode() : QString();
        const CashTransactionRepo repo;
        // An update needs the record's id; without one the input goes to create. The kept image is
        // passed only for an update, since a new record has no earlier image.
        if (m_transaction && m_transaction->id) {
            input.keptImage = m_keptImage;
            input.id = *m_transaction->id;
            auto saving = repo.updateCashTransfer(feedback, m_container, input);
            co_await saving;
        } else {
            auto saving = repo.createCashTransfer(feedback, m_container, input);
            co_await saving;
        }
    } else {
        BankTransferInput input;
        input.amount = amount;
        input.date = date;
        input.note = note;
        input.imagePath = m_file;
        input.from = idText(from);
        // An adjustment names the same account on both sides, and the type carries the direction:
        // account 12 gives from "12" and to "12". For a transfer to cash, the receiving side is
        // "0" because it is not a bank account.
        if (m_kind == Kind::AdjustBank) {
            input.kind = QString::fromLatin1(kinds::kAdjustBank);
            input.to = input.from;
            input.type = adjustmentCode();
        } else if (m_kind == Kind::BankToBank) {
            input.kind = QString::fromLatin1(kinds::kBankToBank);
            input.to = idText(to);
        } else {
            input.kind = QString::fromLatin1(kinds::kBankToCash);
            input.to = QStringLiteral("0");
        }
        auto saving = BankTransactionRepo().createBankTransfer(feedback, m_container, input);
        co_await saving;
    }
}

// Returns to blank defaults, not to the values of an edited record. m_transaction is left in
// place, so saving after a reset still updates that record.
void MoneyTransferForm::resetForm()
{
    chooseType(true);
    if (m_type)
        m_type->setCurrentIndex(0);
    if (m_from && m_kind == Kind::AdjustBank)
        m_from->setCurrentIndex(-1);
    m_file.reset();
    m_keptImage.reset();
    // Called after both members are cleared, so the picker is handed the empty state too.
    m_picker->update(m_file, m_keptImage);
    setChosenDate(QDate::currentDate());
    m_amount->clear();
    m_description->clear();
    for (QLabel* error : { m_amountError, m_dateError, m_choiceError, m_toError }) {
        if (error)
            showError(error, QString());
    }
}

// Opens on the chosen day, or on today when there is none, as with an edited record whose date did
// not read. m_date changes only through the callback.
QCoro::Task<void> MoneyTransferForm::selectDate()
{
    return ui::pickFormDay(this, m_date.value_or(QDate::currentDate()), [this](QDate day) { setChosenDate(day); });
}

// Receives keys the focused child did not use. The description field consumes Return for a line
// break, so typing there does not submit.
void MoneyTransferForm::keyPressEvent(QKeyEvent* event)
{
    if (ui::popOnEscape(this, event))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        submit();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool MoneyTransferForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the event here, so the date field does not process it as well.
    if (watched == m_dateField && ui::opensPicker(event)) {
        selectDate();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvella::cash_bank
