/*
 * Builds three linked pages for bank accounts: a searchable list, a form to add or edit one, and
 * the history of a single account. The list and the history watch providers and redraw in sync(),
 * which picks one of several stacked panels. Each row carries the index of its record, so a
 * filtered row still leads to the right one. Clicks, keys and menu entries meet in runAction,
 * which shows a sheet, pushes another page or asks before deleting. Dialogs and saves are
 * coroutines, and after each wait they check that their page still exists before touching it.
 */
#include "cash_bank/screens/bank_screens.h"

#include "cash_bank/models/bank_account_provider.h"
#include "cash_bank/models/bank_account_repo.h"
#include "cash_bank/models/bank_transaction_history.h"
#include "cash_bank/models/money_rules.h"
#include "cash_bank/models/transaction_kinds.h"
#include "cash_bank/screens/money_transfer_form.h"
#include "cash_bank/screens/money_ui.h"
#include "core/crud/client_session_provider.h"
#include "core/documents/format/number_format.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/navigator.h"
#include "core/platform/clock.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/delete_confirmation_dialog.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/widgets/pos_date_picker.h"
#include "core/widgets/pull_to_refresh.h"
#include "core/widgets/retry_panel.h"
#include "core/widgets/view_modal_sheet.h"
#include "l10n/s.h"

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
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::cash_bank {

namespace {

using ui::errorLabel;
using ui::showError;
using ui::labelled;
using ui::line;

// Takes over the page. Callers create it without a parent, so when no navigator is found above the
// widget nobody else would own it, and it is deleted here.
void push(QWidget* from, QWidget* page)
{
    if (auto* navigator = navigation::Navigator::of(from)) [[maybe_unused]]
        auto pushed = navigator->push(page);
    else
        delete page;
}

// Reads just the leading date, so no zone shift can move the opening day. Missing or empty text
// gives "N/A", and text that is no date is shown as it came.
QString displayDate(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return QStringLiteral("N/A");
    const auto date = leadingDate(text);
    return date ? messageLocale().toString(*date, QStringLiteral("dd MMM, yyyy")) : *text;
}

// The name serves as object name and as style selector: the background applies to this widget
// alone, while the QLineEdit rule reaches each line edit placed inside it. The caller must parent
// the returned widget.
QWidget* pageBody(const char* name)
{
    auto* body = new QWidget;
    body->setObjectName(QString::fromLatin1(name));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("#%1 { background: %2; }"
                                       "QLineEdit { background: white; border: 1px solid %3; border-radius: 8px; padding: 6px 10px; }")
                            .arg(QString::fromLatin1(name), ui::kSurface.name(), ui::kBorder.name()));
    return body;
}

} // namespace

// Returns positions in banks and not copies, so a row can be traced back to its record. An account
// is kept when its name, bank name, number or holder contains the query, ignoring case and outer
// blanks. A blank query keeps every account.
QList<qsizetype> filterBanks(const QList<BankData>& banks, const QString& query)
{
    const QString wanted = query.trimmed().toLower();
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < banks.size(); ++i) {
        const BankData& bank = banks.at(i);
        // Missing details become empty texts, which match no query except the blank one.
        const BankMeta meta = bank.meta.value_or(BankMeta());
        if (wanted.isEmpty() || bank.name.value_or(QString()).toLower().contains(wanted)
            || meta.bankName.value_or(QString()).toLower().contains(wanted)
            || meta.accountNumber.value_or(QString()).toLower().contains(wanted)
            || meta.accountHolder.value_or(QString()).toLower().contains(wanted))
            kept.append(i);
    }
    return kept;
}

// --- The list ---------------------------------------------------------------------------------

BankAccountListScreen::BankAccountListScreen(state::ProviderContainer& container, Clock* clock, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_clock(clock)
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("bankAccountListScreen"));
    QWidget* body = pageBody("bankListBody");
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ui::titleBar(s.bankAccounts(), this, false));
    auto* holder = new QWidget(body);
    // The order in which panels are added matters: status is 0, content 1, denied 2 and error 3.
    // sync() selects the first three by number, so a panel inserted between them would shift its
    // choices.
    m_stack = new QStackedLayout(holder);
    m_status = ui::plainLabel(QStringLiteral("Loading…"), holder);
    m_status->setObjectName(QStringLiteral("bankStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setWordWrap(true);
    m_stack->addWidget(m_status);
    auto* content = new QWidget(holder);
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(24, 16, 24, 16);
    m_search = line("bankSearchField", s.search(), content);
    m_search->setClearButtonEnabled(true);
    // Typing filters the accounts already held; sync() reads the provider's present state and
    // starts no reload itself.
    connect(m_search, &QLineEdit::textChanged, this, [this] { sync(); });
    inner->addWidget(m_search);
    m_model = new ui::MoneyRowsModel(this);
    m_view = ui::moneyListView(m_model, content, "bankList");
    // Lets eventFilter() see the list's key presses before the list handles them.
    m_view->installEventFilter(this);
    connect(m_view, &QListView::customContextMenuRequested, this, [this](const QPoint& at) {
        // A right click below the last row falls back to the current row. With no current row
        // either, the index is invalid and openRowMenu() ignores it.
        const QModelIndex index = m_view->indexAt(at).isValid() ? m_view->indexAt(at) : m_view->currentIndex();
        openRowMenu(index, m_view->viewport()->mapToGlobal(at));
    });
    connect(qobject_cast<ui::MoneyRowDelegate*>(m_view->itemDelegate()), &ui::MoneyRowDelegate::buttonClicked, this,
        [this](const QModelIndex& index) {
            // The button is painted by the delegate and is no widget, so its place is worked out
            // again from the row's rectangle to hang the menu under its lower left corner.
            const QRect button = ui::MoneyRowDelegate::buttonRect(m_view->visualRect(index), index, m_view->fontMetrics());
            openRowMenu(index, m_view->viewport()->mapToGlobal(button.bottomLeft()));
        });
    // Activating a row opens its details. The source role holds the position in m_banks, which
    // differs from the row number while a filter is on.
    connect(m_view, &QListView::activated, this, [this](const QModelIndex& index) {
        runAction(QStringLiteral("view"), qsizetype(index.data(ui::MoneyRowsModel::SourceRole).toLongLong()));
    });
    inner->addWidget(m_view, 1);
    m_stack->addWidget(content);
    auto* denied = new PermitDenyWidget(holder);
    m_stack->addWidget(denied);
    m_error = new RetryPanel(RetryPanel::Style::Page, QStringLiteral("bankListError"), holder);
    // Asks for a new read; its outcome reaches the page through the watch set up at the end of
    // this constructor.
    connect(m_error, &RetryPanel::retryRequested, this, [this] { m_container.invalidate(bankListProvider); });
    m_stack->addWidget(m_error);
    column->addWidget(holder, 1);

    // Decided once, while the page is built. Without this right neither button exists, and a right
    // granted later shows up only on a newly built page.
    if (PermissionService(m_container).hasPermission(QStringLiteral("bank_create_permit"))) {
        auto* deposit = ui::secondaryButton(s.deposit(), body, "bankDepositButton");
        auto* add = ui::primaryButton(QStringLiteral("＋ ") + s.addBank(), body, "addBankButton");
        connect(deposit, &QPushButton::clicked, this, [this] { depositPopUp(); });
        connect(add, &QPushButton::clicked, this, [this] { push(this, new AddEditNewBank(m_container)); });
        column->addWidget(ui::bottomBar({ deposit, add }, body));
    }
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, m_search, [this] { m_search->setFocus(); });
    auto* pull = new PullToRefresh(this, m_view);
    connect(pull, &PullToRefresh::pulled, this, [this] { m_container.invalidate(bankListProvider); });
    // The callback ignores the state it is handed, because sync() reads the provider itself. The
    // direct call that follows draws whatever state is already there.
    m_watch = m_container.watch(bankListProvider, this, [this](const auto&) { sync(); });
    sync();
    ui::installBody(this, body);
    // Focus given to the page lands in the search field, so typing can start at once.
    setFocusProxy(m_search);
}

BankAccountListScreen::~BankAccountListScreen() = default;

// Picks the panel to show, first match wins: error, loading, no right to read, nothing to list,
// rows. It may run at any time and as often as needed, since it works from the provider's state
// and the search text.
void BankAccountListScreen::sync()
{
    const auto state = m_container.read(bankListProvider);
    // A failed read replaces the accounts and their balances, also after an earlier good one;
    // while a reload runs they stay.
    if (state.hasError()) {
        // The rows are about to disappear, so a menu opened from one of them must go too.
        closeRowMenu();
        m_error->setText(QStringLiteral("Failed to load bank accounts: ") + state.errorMessage());
        m_stack->setCurrentWidget(m_error);
        return;
    }
    if (!state.hasValue()) {
        m_status->setText(QStringLiteral("Loading…"));
        m_stack->setCurrentIndex(0);
        return;
    }
    // Checked on each pass, so a change of rights takes effect at the next redraw without
    // rebuilding the page.
    if (!PermissionService(m_container).hasPermission(QStringLiteral("bank_read_permit"))) {
        m_stack->setCurrentIndex(2);
        return;
    }
    // Must come before the filtering and the new rows, because the positions stored in the rows
    // refer to exactly this list.
    m_banks = state.value()->accounts();
    // An open menu stays only while its account is still listed.
    if (m_menu && !bankById(m_menuId))
        closeRowMenu();
    const QList<qsizetype> kept = filterBanks(m_banks, m_search->text());
    if (kept.isEmpty()) {
        const S& s = S::of(this);
        // An empty search means there are no accounts at all; otherwise the message quotes the
        // text that found nothing.
        m_status->setText(m_search->text().isEmpty()
                ? s.noBankAccountFound()
                : s.noAccountsFoundMissing() + QStringLiteral(" \"") + m_search->text() + QStringLiteral("\"."));
        m_stack->setCurrentIndex(0);
        return;
    }
    QList<ui::MoneyRow> rows;
    // Each row stores i, the place in m_banks. If a search keeps accounts 0 and 2, the second
    // visible row has row number 1 but source 2, and actions on it reach account 2.
    for (const qsizetype i : kept) {
        const BankData& bank = m_banks.at(i);
        const BankMeta meta = bank.meta.value_or(BankMeta());
        // Missing values still give a full row: a missing balance counts as 0 and missing texts
        // read "N/A".
        rows.append({ bank.name.value_or(QStringLiteral("N/A")), ui::money(bank.balance ? bank.balance->toDouble() : 0.0),
            ui::kGreen, meta.bankName.value_or(QStringLiteral("N/A Bank")), meta.accountNumber.value_or(QStringLiteral("N/A")), i,
            QString(ui::kMenuButton) });
    }
    m_model->setRows(std::move(rows));
    m_stack->setCurrentIndex(1);
}

// Gives the positions in m_banks of the rows held by the model, in display order, for example 0
// and 2 after a search that dropped account 1.
QList<qsizetype> BankAccountListScreen::shownRows() const
{
    QList<qsizetype> out;
    for (const ui::MoneyRow& row : m_model->rows())
        out.append(row.source);
    return out;
}

// Looks the account up in the newest list, so callers get its present values and not those from
// when they noted the id. Nothing is returned for a missing id or an account that is gone.
std::optional<BankData> BankAccountListScreen::bankById(const std::optional<JsonNumber>& id) const
{
    if (!id)
        return std::nullopt;
    for (const BankData& bank : m_banks) {
        // Ids are compared by numeric value, so 7 and 7.0 name the same account.
        if (bank.id && bank.id->toDouble() == id->toDouble())
            return bank;
    }
    return std::nullopt;
}

// The menu deletes itself when closed, so the pointer and the id are dropped together right after.
// Without an open menu the call has nothing to close and is harmless.
void BankAccountListScreen::closeRowMenu()
{
    if (m_menu)
        m_menu->close();
    m_menu = nullptr;
    m_menuId.reset();
}

void BankAccountListScreen::openRowMenu(const QModelIndex& index, const QPoint& globalAt)
{
    if (!index.isValid())
        return;
    const qsizetype source = qsizetype(index.data(ui::MoneyRowsModel::SourceRole).toLongLong());
    // The position comes from the model and is checked against the present list before it is used
    // as an index.
    if (source < 0 || source >= m_banks.size())
        return;
    // Closes an earlier menu first, so that m_menu and m_menuId describe one menu at a time.
    closeRowMenu();
    // Each entry acts on the account the menu was opened for, found again by its id when
    // chosen; an account without an id offers the entries, and none of them does anything.
    const std::optional<JsonNumber> id = m_banks.at(source).id;
    const S& s = S::of(this);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("bankRowMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const std::pair<QString, QString> entries[] = { { s.view(), QStringLiteral("view") },
        { s.transactions(), QStringLiteral("transactions") }, { s.edit(), QStringLiteral("edit") },
        { s.delete_(), QStringLiteral("delete") } };
    for (const auto& [label, value] : entries) {
        // The id and the action are captured by value, because m_banks may be replaced by a reload
        // while the menu is open. A position noted now could then point at a different account.
        menu->addAction(label, this, [this, id, value] {
            if (const auto bank = bankById(id))
                runAction(value, *bank);
        });
    }
    // Both are set before the menu appears. popup() returns at once, and a later sync() uses them
    // to close the menu if its account has vanished.
    m_menu = menu;
    m_menuId = id;
    menu->popup(globalAt);
}

// Entry point for activated rows and keys, which know a position and not a record. A position
// outside the present list is dropped silently.
void BankAccountListScreen::runAction(const QString& value, qsizetype source)
{
    if (source < 0 || source >= m_banks.size())
        return;
    runAction(value, m_banks.at(source));
}

// Carries out one action on a record. Rights are read anew at each call, and a refusal shows a
// message instead of hiding the entry beforehand.
void BankAccountListScreen::runAction(const QString& value, const BankData& bank)
{
    const S& s = S::of(this);
    const PermissionService rights(m_container);
    if (value == QLatin1String("view")) {
        if (!rights.hasPermission(QStringLiteral("bank_view_permit"))) {
            orvella::ui::TolvaneCustomSnackBar::show(this, false, s.permissionDeniedToViewBank());
            return;
        }
        // The sheet is filled from the record already held, so nothing is fetched. It comes before
        // the id check below, and so activating the row of an account without an id still shows
        // its details.
        const BankMeta meta = bank.meta.value_or(BankMeta());
        ViewModalSheetOptions options;
        options.descriptionTitle = s.currentBalance() + u':';
        options.description = ui::money(bank.balance ? bank.balance->toDouble() : 0.0);
        viewModalSheet(this,
            { { s.accountName(), bank.name.value_or(QStringLiteral("N/A")) },
                { s.accountNumber(), meta.accountNumber.value_or(QStringLiteral("N/A")) },
                { s.bankName(), meta.bankName.value_or(QStringLiteral("N/A Bank")) },
                { s.holderName(), meta.accountHolder.value_or(QStringLiteral("N/A")) },
                { s.openingDate(), displayDate(bank.openingDate) } },
            options);
        return;
    }
    // From here on the actions address the account by its id, so a record without one stops here.
    if (!bank.id)
        return;
    if (value == QLatin1String("transactions")) {
        // The history page gets the name, balance and record for its heading, and loads the
        // transactions by id. The clock goes along because it decides which year is shown.
        push(this, new BankTransactionHistoryScreen(m_container, bank.id->toInteger(), bank.name.value_or(QString()),
            bank.balance ? bank.balance->toDouble() : 0.0, bank, m_clock));
    } else if (value == QLatin1String("edit")) {
        if (!rights.hasPermission(QStringLiteral("bank_update_permit"))) {
            orvella::ui::TolvaneCustomSnackBar::show(this, false, s.permissionDeniedToUpdateBank());
            return;
        }
        // Passing the record is what puts the form into editing mode.
        push(this, new AddEditNewBank(m_container, bank));
    } else if (value == QLatin1String("delete")) {
        if (!rights.hasPermission(QStringLiteral("bank_delete_permit"))) {
            orvella::ui::TolvaneCustomSnackBar::show(this, false, s.permissionDeniedToDeleteBank());
            return;
        }
        confirmDelete(bank);
    }
}

// Takes its own copy of the record, because the caller's reference may point into m_banks, which a
// reload can replace while the dialog is open. Callers drop the returned task: a QCoro task starts
// at once and runs on without them.
QCoro::Task<void> BankAccountListScreen::confirmDelete(BankData bank)
{
    // Pressing Delete again while the question or the deletion is pending does nothing. The id is
    // checked here because it is dereferenced after the wait.
    if (m_deleting || !bank.id)
        co_return;
    m_deleting = true;
    QPointer<BankAccountListScreen> self(this);
    auto asking = showDeleteConfirmationDialog(this, bank.name.value_or(S::of(this).bankAccounts()));
    const bool yes = co_await asking;
    // The page may have been closed during the question. Even resetting m_deleting would then
    // touch a destroyed object, so the coroutine just ends.
    if (!self)
        co_return;
    if (yes) {
        auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
        auto deleting = BankRepo().deleteBank(feedback, m_container, *bank.id);
        co_await deleting;
        if (!self)
            co_return;
    }
    // Reached after a refusal as well as after an attempt, whatever its outcome, so the next
    // deletion can start.
    m_deleting = false;
}

// Shows a bottom sheet with three kinds of transfer and opens the form for the chosen one. The
// choice travels as the dialog's result, so the form is pushed only after the sheet has finished.
QCoro::Task<void> BankAccountListScreen::depositPopUp()
{
    const S& s = S::of(this);
    QPointer<BankAccountListScreen> self(this);
    QPointer<OverlayDialog> dialog(new OverlayDialog(this, true, OverlayDialog::Placement::Bottom));
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("depositSheet"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("#depositSheet { background: white; border-top-left-radius: 18px; border-top-right-radius: 18px; }"));
    auto* row = new QHBoxLayout(sheet);
    row->setContentsMargins(24, 24, 24, 24);
    // One row per button keeps label, picture, object name and form kind together; a further kind
    // needs just another row here.
    const struct {
        QString label;
        const char* picture;
        const char* name;
        MoneyTransferForm::Kind kind;
    } entries[] = { { s.bankToBankTransfer(), ":/cash_bank/bank.svg", "bankToBankEntry", MoneyTransferForm::Kind::BankToBank },
        { s.bankToCashTransfer(), ":/cash_bank/bank_cash.svg", "bankToCashEntry", MoneyTransferForm::Kind::BankToCash },
        { s.adjustBankBalance(), ":/cash_bank/bank_adjust.svg", "adjustBankEntry", MoneyTransferForm::Kind::AdjustBank } };
    for (const auto& entry : entries) {
        auto* button = new QToolButton(sheet);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setText(entry.label);
        button->setIcon(QIcon(QString::fromLatin1(entry.picture)));
        button->setIconSize(QSize(44, 44));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumSize(170, 100);
        // The kind crosses the dialog as a plain int and is cast back to the enum once the answer
        // arrives.
        const int kind = int(entry.kind);
        connect(button, &QToolButton::clicked, dialog, [dialog, kind] { dialog->done(kind); });
        row->addWidget(button);
    }
    dialog->setContent(sheet);
    dialog->open();
    const QVariant answer = co_await OverlayDialog::result(dialog);
    // An invalid answer means the sheet ended without a choice, so no form is opened. The page
    // itself may also be gone by now.
    if (!self || !answer.isValid())
        co_return;
    push(this, new MoneyTransferForm(m_container, MoneyTransferForm::Kind(answer.toInt())));
}

// Gives the list its keyboard actions: Delete, and Menu or Shift+F10 for the row menu. Returning
// true keeps a handled key from the list; other keys, and presses without a current row, go on as
// usual.
bool BankAccountListScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex index = m_view->currentIndex();
        if (index.isValid()) {
            const qsizetype source = qsizetype(index.data(ui::MoneyRowsModel::SourceRole).toLongLong());
            if (key->key() == Qt::Key_Delete) {
                // Goes through runAction(), so the key meets the same permission check and the
                // same question as the menu entry.
                runAction(QStringLiteral("delete"), source);
                return true;
            }
            if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() & Qt::ShiftModifier)) {
                openRowMenu(index, m_view->viewport()->mapToGlobal(m_view->visualRect(index).center()));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- The form ---------------------------------------------------------------------------------

AddEditNewBank::AddEditNewBank(state::ProviderContainer& container, std::optional<BankData> bank, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_bank(std::move(bank))
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("addEditNewBank"));
    QWidget* body = pageBody("bankFormBody");
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(ui::titleBar(isEditing() ? s.editBankAccounts() : s.addNewBankAccounts(), this, true));
    auto* card = new QWidget(body);
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(14);
    m_name = line("bankNameField", s.enterAccountDisplayName(), card);
    m_nameError = errorLabel(card, "bankNameError");
    m_balance = line("openingBalanceField", QStringLiteral("Ex: 500"), card);
    m_balanceError = errorLabel(card, "openingBalanceError");
    grid->addWidget(labelled(s.accountDisplayName(), m_name, m_nameError, card), 0, 0);
    grid->addWidget(labelled(s.openingBalance() + QStringLiteral(" (") + currency() + u')', m_balance, m_balanceError, card), 0, 1);
    auto* dateRow = new QWidget(card);
    auto* dateLayout = new QHBoxLayout(dateRow);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    m_dateField = line("asOfDateField", QStringLiteral("DD/MM/YYYY"), dateRow);
    // The field can't be typed into, which keeps its text in line with m_date. A date is chosen
    // through the calendar button.
    m_dateField->setReadOnly(true);
    auto* calendar = new QToolButton(dateRow);
    calendar->setObjectName(QStringLiteral("asOfDateButton"));
    calendar->setText(QStringLiteral("📅"));
    dateLayout->addWidget(m_dateField, 1);
    dateLayout->addWidget(calendar);
    m_dateError = errorLabel(card, "asOfDateError");
    grid->addWidget(labelled(s.asOfDate(), dateRow, m_dateError, card), 1, 0);
    // The handler is a coroutine inside a lambda, and the lambda belongs to the connection, which
    // ends with the form. After the wait it therefore uses only self and picked, which live in the
    // coroutine's own frame.
    connect(calendar, &QToolButton::clicked, this, [this]() -> QCoro::Task<void> {
        QPointer<AddEditNewBank> self(this);
        auto picking = showPosDatePicker(this, QDate(2000, 1, 1), m_date.value_or(QDate::currentDate()), QDate(2101, 1, 1));
        const auto picked = co_await picking;
        if (self && picked)
            self->setChosenDate(*picked);
    });
    m_toggle = new QPushButton(QStringLiteral("+ ") + s.addMoreFiled(), card);
    m_toggle->setObjectName(QStringLiteral("moreFieldsToggle"));
    m_toggle->setFlat(true);
    m_toggle->setStyleSheet(QStringLiteral("color: %1; font-weight: 600; text-align: left;").arg(ui::kGreen.name()));
    grid->addWidget(m_toggle, 2, 0);
    m_details = new QWidget(card);
    auto* details = new QGridLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setHorizontalSpacing(20);
    m_number = line("accountNumberField", s.enterAccountName(), m_details);
    m_ifsc = line("ifscField", QStringLiteral("Ex: DBBL0001234"), m_details);
    m_upi = line("upiField", QStringLiteral("yourname@upi"), m_details);
    m_bankName = line("bankNameDetailField", s.enterBankName(), m_details);
    m_holder = line("holderField", s.enterAccountHolderName(), m_details);
    // The detail fields have no error label because validate() doesn't look at them; all five may
    // stay empty.
    details->addWidget(labelled(s.accountNumber(), m_number, nullptr, m_details), 0, 0);
    details->addWidget(labelled(s.ifscCode(), m_ifsc, nullptr, m_details), 0, 1);
    details->addWidget(labelled(s.upiIdForQrCode(), m_upi, nullptr, m_details), 1, 0);
    details->addWidget(labelled(s.bankName(), m_bankName, nullptr, m_details), 1, 1);
    details->addWidget(labelled(s.accountHolderName(), m_holder, nullptr, m_details), 2, 0);
    m_details->hide();
    grid->addWidget(m_details, 3, 0, 1, 2);
    connect(m_toggle, &QPushButton::clicked, this, [this] {
        // isHidden() tells whether the panel itself was hidden, whatever the state of the page
        // around it, so the toggle doesn't depend on the form being on screen.
        const bool show = m_details->isHidden();
        m_details->setVisible(show);
        m_toggle->setText((show ? QStringLiteral("- ") + S::of(this).hideFiled() : QStringLiteral("+ ") + S::of(this).addMoreFiled()));
    });
    m_invoice = new QCheckBox(s.printBankDetailsAndInvoice(), card);
    m_invoice->setObjectName(QStringLiteral("showInInvoiceBox"));
    grid->addWidget(m_invoice, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    column->addWidget(card, 1);
    // One button with two roles: Cancel while editing, Reset while adding. resetOrCancel() makes
    // the same distinction.
    auto* secondary = ui::secondaryButton(isEditing() ? s.cancel() : s.resets(), body, "bankResetButton", ui::kRed);
    connect(secondary, &QPushButton::clicked, this, &AddEditNewBank::resetOrCancel);
    m_save = ui::primaryButton(s.save(), body, "bankSaveButton");
    connect(m_save, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(ui::bottomBar({ secondary, m_save }, body));

    if (m_bank) {
        m_name->setText(m_bank->name.value_or(QString()));
        // Without a stored opening balance the field stays empty, and validate() then asks for one
        // before saving.
        if (m_bank->openingBalance)
            m_balance->setText(m_bank->openingBalance->toString());
        m_invoice->setChecked(m_bank->showsInInvoice());
        if (m_bank->openingDate) {
            const auto date = leadingDate(m_bank->openingDate);
            if (date)
                setChosenDate(*date);
            else
                m_dateField->setText(*m_bank->openingDate); // shown as it came; no date is chosen
        }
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
        // A new account starts with today's date, so the date check passes without opening the
        // calendar.
        setChosenDate(QDate::currentDate());
    }
    // Enter in any editable line submits the form, besides the save button. The read-only date
    // field is left out.
    for (QLineEdit* field : { m_name, m_balance, m_number, m_ifsc, m_upi, m_bankName, m_holder })
        connect(field, &QLineEdit::returnPressed, this, [this] { submit(); });
    ui::installBody(this, body);
    setFocusProxy(m_name);
}

// Sets the date and its text together. m_date is what gets sent, the field is only its display, so
// a date should be changed through here. An empty value clears both.
void AddEditNewBank::setChosenDate(std::optional<QDate> date)
{
    m_date = date;
    m_dateField->setText(date ? shownFormDate(*date) : QString());
}

// Checks all three required fields in one pass, so every problem shows at once. An empty message
// clears the one left from an earlier attempt.
bool AddEditNewBank::validate()
{
    const S& s = S::of(this);
    QString balanceProblem;
    // Empty text is told apart first, to say "required" and not "invalid". Only typedAmount() is
    // used and not checkAmount(), so an opening balance of 0 is accepted.
    if (m_balance->text().isEmpty())
        balanceProblem = s.openingBalanceIsRequired();
    else if (!typedAmount(m_balance->text()))
        balanceProblem = s.invalidAmount(); // never sent as 0
    showError(m_nameError, m_name->text().isEmpty() ? s.displayNameIsRequired() : QString());
    showError(m_balanceError, balanceProblem);
    showError(m_dateError, m_dateField->text().isEmpty() ? s.dateIsRequired() : QString());
    return !m_name->text().isEmpty() && balanceProblem.isEmpty() && !m_dateField->text().isEmpty();
}

QCoro::Task<void> AddEditNewBank::submit()
{
    if (m_saving)
        co_return;
    // Runs before the date check below, so the messages under the fields appear even when the date
    // is what stops the save.
    const bool valid = validate();
    // The field may hold text while no date is chosen, when an account came with a date that
    // couldn't be read. validate() accepts that text, so this check is what protects the use of
    // *m_date below.
    if (!m_date) {
        orvella::ui::TolvaneCustomSnackBar::show(this, false, QStringLiteral("As of Date is required."));
        co_return;
    }
    if (!valid)
        co_return;
    BankMeta meta;
    // An emptied detail is sent as empty text and not as a missing value.
    meta.accountNumber = m_number->text().trimmed();
    meta.ifscCode = m_ifsc->text().trimmed();
    meta.upiId = m_upi->text().trimmed();
    meta.bankName = m_bankName->text().trimmed();
    meta.accountHolder = m_holder->text().trimmed();
    // Can't be empty here: validate() has just parsed the same text, and nothing has waited in
    // between.
    const JsonNumber balance = *typedAmount(m_balance->text());
    // Disabling the button alone wouldn't do, since Enter in a field calls submit() directly. The
    // flag stops that second call at the top.
    m_saving = true;
    m_save->setEnabled(false);
    QPointer<AddEditNewBank> self(this);
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
    const BankRepo repo;
    // An update needs the id to address the account; otherwise the same values go to createBank.
    // The list never opens the form for an account that lacks an id.
    if (m_bank && m_bank->id) {
        auto saving = repo.updateBank(feedback, m_container, *m_bank->id, meta, m_name->text(), balance, wireDate(*m_date),
            m_invoice->isChecked() ? 1 : 0);
        co_await saving;
    } else {
        auto saving = repo.createBank(feedback, m_container, meta, m_name->text(), balance, wireDate(*m_date),
            m_invoice->isChecked() ? 1 : 0);
        co_await saving;
    }
    // The form may have been closed and destroyed while the save ran, in which case its members
    // must be left alone.
    if (!self)
        co_return;
    // Unlocks the form whenever it still exists, whatever the outcome, so a failed save can be
    // tried again with the values still in place.
    m_saving = false;
    m_save->setEnabled(true);
}

void AddEditNewBank::resetOrCancel()
{
    if (isEditing()) {
        // Pops only while this page is on top; otherwise the call would take away a different
        // page.
        if (auto* navigator = navigation::Navigator::of(this); navigator && navigator->currentPage() == this)
            navigator->pop();
        return;
    }
    for (QLineEdit* field : { m_name, m_balance, m_number, m_ifsc, m_upi, m_bankName, m_holder })
        field->clear();
    m_invoice->setChecked(false);
    m_details->hide();
    m_toggle->setText(QStringLiteral("+ ") + S::of(this).addMoreFiled());
    // Must follow the same rule as the constructor: a blank form starts with today's date and not
    // with an empty one.
    setChosenDate(QDate::currentDate());
    for (QLabel* error : { m_nameError, m_balanceError, m_dateError })
        showError(error, QString());
}

// Escape leaves the form without saving, in adding mode too, where the button would only reset. If
// the form isn't the current page, the key is passed on to the base class.
void AddEditNewBank::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (auto* navigator = navigation::Navigator::of(this); navigator && navigator->currentPage() == this) {
            navigator->pop();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// --- The history ------------------------------------------------------------------------------

BankTransactionHistoryScreen::BankTransactionHistoryScreen(state::ProviderContainer& container, qint64 id, QString name,
    double balance, BankData bank, Clock* clock, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_id(id)
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("bankTransactionHistoryScreen"));
    // The window is fixed when the page opens.
    const YearWindow window = yearWindow(clock ? clock->now() : QDateTime::currentDateTime());
    // Opened on 15 May 2024, the page covers 1 January 00:00 to 15 May 23:59:59. Each later sync()
    // filters by this same pair, even if the page stays open past midnight.
    m_start = window.start;
    m_end = window.end;
    QWidget* body = pageBody("historyBody");
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString bankName = bank.meta && bank.meta->bankName ? *bank.meta->bankName : QStringLiteral("N/A ") + s.bank();
    column->addWidget(ui::titleBar(name + QStringLiteral(" · ") + bankName, this, true));
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(24, 16, 24, 16);
    // Shows the balance handed over at opening; sync() only changes the panels below it.
    auto* card = ui::plainLabel(ui::money(balance) + u'\n' + s.balance(), body,
        QStringLiteral("background: #E8F5E9; border-radius: 14px; padding: 16px; font-size: 22px; font-weight: 700;"));
    card->setObjectName(QStringLiteral("historyBalance"));
    inner->addWidget(card);
    auto* header = new QHBoxLayout;
    header->addWidget(ui::plainLabel(s.transactions(), body, QStringLiteral("font-weight: 600;")));
    header->addStretch(1);
    header->addWidget(ui::plainLabel(s.amount(), body, QStringLiteral("font-weight: 600;")));
    inner->addLayout(header);
    auto* holder = new QWidget(body);
    // Here status is panel 0 and the list is panel 1, and sync() selects them by number. The error
    // panel comes last and is selected by pointer.
    m_stack = new QStackedLayout(holder);
    m_status = ui::plainLabel(QStringLiteral("Loading…"), holder);
    m_status->setObjectName(QStringLiteral("historyStatus"));
    m_status->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_status);
    m_model = new ui::MoneyRowsModel(this);
    m_view = ui::moneyListView(m_model, holder, "historyList");
    m_stack->addWidget(m_view);
    m_error = new RetryPanel(RetryPanel::Style::Page, QStringLiteral("historyError"), holder);
    connect(m_error, &RetryPanel::retryRequested, this, [this] {
        // Retries just the reads that failed. When the account list is fine and only the history
        // broke, the list isn't loaded again.
        if (m_container.read(bankListProvider).hasError())
            m_container.invalidate(bankListProvider);
        if (m_container.read(bankTransactionHistoryProvider(m_id)).hasError())
            m_container.refresh(bankTransactionHistoryProvider(m_id));
    });
    m_stack->addWidget(m_error);
    inner->addWidget(holder, 1);
    column->addLayout(inner, 1);
    auto* pull = new PullToRefresh(this, m_view);
    // Pulling down reloads the transactions of this account alone, not the account list.
    connect(pull, &PullToRefresh::pulled, this, [this] { m_container.refresh(bankTransactionHistoryProvider(m_id)); });
    // Both reads are watched because sync() needs both to have succeeded, and either may finish
    // last.
    m_banks = m_container.watch(bankListProvider, this, [this](const auto&) { sync(); });
    m_history = m_container.watch(bankTransactionHistoryProvider(m_id), this, [this](const auto&) { sync(); });
    sync();
    ui::installBody(this, body);
}

BankTransactionHistoryScreen::~BankTransactionHistoryScreen() = default;

void BankTransactionHistoryScreen::sync()
{
    // Either read failing replaces the rows with its error, also after an earlier good read;
    // while a reload runs the rows stay.
    const auto banks = m_container.read(bankListProvider);
    if (banks.hasError()) {
        m_error->setText(QStringLiteral("Error loading bank data: ") + banks.errorMessage());
        m_stack->setCurrentWidget(m_error);
        return;
    }
    // Only the state of the account list counts here, its value isn't used: the history is not
    // shown before the accounts have loaded.
    if (!banks.hasValue()) {
        m_status->setText(QStringLiteral("Loading…"));
        m_stack->setCurrentIndex(0);
        return;
    }
    const auto history = m_container.read(bankTransactionHistoryProvider(m_id));
    if (history.hasError()) {
        m_error->setText(QStringLiteral("Error: ") + history.errorMessage());
        m_stack->setCurrentWidget(m_error);
        return;
    }
    if (!history.hasValue()) {
        m_status->setText(QStringLiteral("Loading…"));
        m_stack->setCurrentIndex(0);
        return;
    }
    const QList<TransactionData> rows = history.value()->rows();
    // Like filterBanks(), this yields positions in rows, so the loop below can fetch the records
    // and store their positions as the source.
    const QList<qsizetype> kept = historyRowsInWindow(rows, { m_start, m_end });
    if (kept.isEmpty()) {
        m_status->setText(S::of(this).noTransactionFoundForThisFilter());
        m_stack->setCurrentIndex(0);
        return;
    }
    QList<ui::MoneyRow> shown;
    shown.reserve(kept.size());
    const QLocale locale = messageLocale();
    for (const qsizetype i : kept) {
        const TransactionData& row = rows.at(i);
        // The colour depends on whether the money left this page's account, which is why the
        // record is asked with m_id. A missing amount counts as 0.
        shown.append({ kindLabel(row.transactionType), ui::money(row.amount ? row.amount->toDouble() : 0.0),
            QColor(amountColour(row.isOutOf(double(m_id)))), shownListDate(row.date, locale),
            row.platform.value_or(QStringLiteral("N/A")), i });
    }
    m_model->setRows(std::move(shown));
    m_stack->setCurrentIndex(1);
}

// Gives the positions, within the loaded history, of the rows the model holds. Transactions
// outside the window have no row and so don't appear.
QList<qsizetype> BankTransactionHistoryScreen::shownRows() const
{
    QList<qsizetype> out;
    for (const ui::MoneyRow& row : m_model->rows())
        out.append(row.source);
    return out;
}

} // namespace orvella::cash_bank
