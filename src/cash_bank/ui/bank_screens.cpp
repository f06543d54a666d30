/*
 * Shows the bank accounts as a searchable list and starts the work on them: viewing, editing,
 * deleting, opening the history and moving money. sync reads the accounts, checks the read
 * permission, filters by the search text and fills the model. Each row carries its position in
 * m_banks, which leads a key press or an activated row back to its account, while an open menu
 * holds the account's id instead; these routes meet in runAction. Deleting and the deposit sheet
 * are coroutines that wait for a dialog and must check afterwards that the screen still exists.
 */
#include "cash_bank/ui/bank_screens.h"

#include "cash_bank/logic/bank_account_repo.h"
#include "cash_bank/logic/bank_transaction_history.h"
#include "cash_bank/logic/money_rules.h"
#include "cash_bank/logic/transaction_kinds.h"
#include "cash_bank/ui/money_transfer_form.h"
#include "cash_bank/ui/money_ui.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/documents/format/number_format.h"
#include "core/navigation/push_page.h"
#include "core/platform/clock.h"
#include "core/records/bank_account_provider.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/delete_confirmation_dialog.h"
#include "core/widgets/list_page_frame.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/widgets/view_modal_sheet.h"
#include "core/l10n/s.h"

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

// Gives "N/A" for a missing or empty date, a formatted day when the text starts with a readable
// date, and otherwise the text as it came. The 5th of March 2024 becomes "05 Mar, 2024" in an
// English locale.
QString displayDate(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return QStringLiteral("N/A");
    const auto date = leadingDate(text);
    return date ? messageLocale().toString(*date, QStringLiteral("dd MMM, yyyy")) : *text;
}

} // namespace

// Returns positions in banks, in their original order, so callers can get back to the full
// account. The trimmed query is matched without regard to case against the account's name, bank
// name, number and holder. For "City", "Delta" and "Citadel", with no other details, " cit " gives
// 0 and 2. A blank query keeps every account, and a missing field matches nothing else.
QList<qsizetype> filterBanks(const QList<BankData>& banks, const QString& query)
{
    const QString wanted = query.trimmed().toLower();
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < banks.size(); ++i) {
        const BankData& bank = banks.at(i);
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
    QWidget* body = ui::pageBody("bankListBody");
    auto* column = ui::titledColumn(body, s.bankAccounts(), this, false);
    const ui::FramedStates states
        = ui::framedStates(m_container, this, body, QStringLiteral("bankStatus"), [this] { sync(); });
    QWidget* holder = states.holder;
    m_stack = states.stack;
    m_frame = states.frame;
    // The message may quote the search text, which can be long, so it has to wrap.
    states.status->setWordWrap(true);
    auto* content = new QWidget(holder);
    auto* inner = orvella::ui::column(content, {24, 16, 24, 16});
    m_search = ui::line("bankSearchField", s.search(), content);
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, [this] { sync(); });
    inner->addWidget(m_search);
    m_model = new ui::MoneyRowsModel(this);
    m_view = ui::moneyListView(m_model, content, "bankList");
    // Lets eventFilter see the list's keys before the list does, for Delete and the menu keys.
    m_view->installEventFilter(this);
    ui::openMenusOf(m_view, this, [this](const QModelIndex& index, const QPoint& at) { openRowMenu(index, at); });
    // Activating a row, for example with Enter, does the same as choosing view in its menu,
    // permission check included.
    connect(m_view, &QListView::activated, this, [this](const QModelIndex& index) {
        runAction(QStringLiteral("view"), ui::MoneyRowsModel::sourceOf(index));
    });
    inner->addWidget(m_view, 1);
    // sync picks pages by number: the content must be index 1 and the denied page index 2, so the
    // order of these additions matters.
    m_stack->addWidget(content);
    auto* denied = new PermitDenyWidget(holder);
    m_stack->addWidget(denied);
    m_frame->addErrorPage(QStringLiteral("bankListError"));
    // After a failure the accounts are no longer shown, so a menu left open would belong to a row
    // that is gone.
    m_frame->setOnFailure([this] { m_rowMenu.close(); });
    m_frame->setRefresh([this] { m_container.invalidate(bankListProvider); });
    column->addWidget(holder, 1);

    // Checked once, when the screen is built. Without the permission the whole bar is left out,
    // deposit included, and a later change of rights doesn't bring it back on this screen.
    if (PermissionService(m_container).hasPermission(QStringLiteral("bank_create_permit"))) {
        auto* deposit = ui::secondaryButton(s.deposit(), body, "bankDepositButton");
        auto* add = ui::primaryButton(QStringLiteral("＋ ") + s.addBank(), body, "addBankButton");
        connect(deposit, &QPushButton::clicked, this, [this] { depositPopUp(); });
        connect(add, &QPushButton::clicked, this,
            [this] { navigation::pushPage(this, new AddEditNewBank(m_container)); });
        column->addWidget(ui::bottomBar({ deposit, add }, body));
    }
    // The platform's usual find key, such as Ctrl+F, moves the cursor to the search field.
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, m_search, [this] { m_search->setFocus(); });
    m_frame->pullOn(m_view);
    m_frame->watch(bankListProvider);
    // Draws the first state. It has to come after the stack pages, model and search field exist,
    // since sync uses them all.
    sync();
    ui::installBody(this, body);
    setFocusProxy(m_search);
}

BankAccountListScreen::~BankAccountListScreen() = default;

void BankAccountListScreen::sync()
{
    const auto state = m_container.read(bankListProvider);
    // A failed read replaces the accounts and their balances (and closes a row's menu), also
    // after an earlier good one; while a reload runs they stay.
    if (!m_frame->showRead(state, QStringLiteral("Failed to load bank accounts: ")))
        return;
    // Tested on each sync, so a change of rights shows at the next one. It comes after the read
    // check, so a failed read shows its error whatever the rights, and before m_banks is replaced.
    if (!PermissionService(m_container).hasPermission(QStringLiteral("bank_read_permit"))) {
        m_stack->setCurrentIndex(2);
        return;
    }
    // Row sources are positions in this list, so replacing it means the model has to be filled
    // again below, or the list hidden behind a message.
    m_banks = state.value()->accounts();
    // An open menu stays only while its account is still listed.
    if (m_rowMenu.isOpen() && !bankById(m_rowMenu.id()))
        m_rowMenu.close();
    const QList<qsizetype> kept = filterBanks(m_banks, m_search->text());
    if (kept.isEmpty()) {
        const S& s = S::of(this);
        // An empty list and a search without hits get different messages; the second quotes what
        // was typed.
        m_frame->showMessage(m_search->text().isEmpty()
                ? s.noBankAccountFound()
                : s.noAccountsFoundMissing() + QStringLiteral(" \"") + m_search->text() + QStringLiteral("\"."));
        return;
    }
    QList<ui::MoneyRow> rows;
    for (const qsizetype i : kept) {
        const BankData& bank = m_banks.at(i);
        const BankMeta meta = bank.meta.value_or(BankMeta());
        // A missing balance shows as zero. The source is i, the position in m_banks, not the
        // position among the kept rows.
        rows.append({ bank.name.value_or(QStringLiteral("N/A")), ui::money(bank.balance ? bank.balance->toDouble() : 0.0),
            ui::kGreen, meta.bankName.value_or(QStringLiteral("N/A Bank")), meta.accountNumber.value_or(QStringLiteral("N/A")), i,
            QString(ui::kMenuButton) });
    }
    m_model->setRows(std::move(rows));
    m_stack->setCurrentIndex(1);
}

QList<qsizetype> BankAccountListScreen::shownRows() const
{
    return m_model->sources();
}

// Finds an account in the current list and returns a copy, which stays valid when m_banks is
// replaced. Ids are compared as numbers, so 7 and 7.0 are the same. A missing id on either side
// matches nothing.
std::optional<BankData> BankAccountListScreen::bankById(const std::optional<JsonNumber>& id) const
{
    if (!id)
        return std::nullopt;
    for (const BankData& bank : m_banks) {
        if (bank.id && bank.id->toDouble() == id->toDouble())
            return bank;
    }
    return std::nullopt;
}

void BankAccountListScreen::openRowMenu(const QModelIndex& index, const QPoint& globalAt)
{
    if (!index.isValid())
        return;
    const qsizetype source = ui::MoneyRowsModel::sourceOf(index);
    // The position may come from a row made before the list changed, so it is checked before use.
    if (source < 0 || source >= m_banks.size())
        return;
    // Each entry acts on the account the menu was opened for, found again by its id when
    // chosen; an account without an id offers the entries, and none of them does anything.
    const std::optional<JsonNumber> id = m_banks.at(source).id;
    const S& s = S::of(this);
    QMenu* menu = m_rowMenu.open(this, QStringLiteral("bankRowMenu"), id);
    const std::pair<QString, QString> entries[] = { { s.view(), QStringLiteral("view") },
        { s.transactions(), QStringLiteral("transactions") }, { s.edit(), QStringLiteral("edit") },
        { s.delete_(), QStringLiteral("delete") } };
    for (const auto& [label, value] : entries) {
        // The id is captured rather than the position because a reload can reorder the list while
        // the menu is open, and position 2 might then be another account.
        menu->addAction(label, this, [this, id, value] {
            if (const auto bank = bankById(id))
                runAction(value, *bank);
        });
    }
    // popup returns at once, so syncs keep running while the menu is open and can close it.
    menu->popup(globalAt);
}

// Turns a row's position into its account; a position outside the current list, including a
// negative one, does nothing.
void BankAccountListScreen::runAction(const QString& value, qsizetype source)
{
    if (source < 0 || source >= m_banks.size())
        return;
    runAction(value, m_banks.at(source));
}

// Carries out one entry by its value, the same for menu, keyboard and activation. A refused
// permission shows a message and changes nothing; a value that isn't known falls through without
// effect.
void BankAccountListScreen::runAction(const QString& value, const BankData& bank)
{
    const S& s = S::of(this);
    const PermissionService rights(m_container);
    // Viewing uses only the data at hand, so it is handled before the id test and works for an
    // account without an id.
    if (value == QLatin1String("view")) {
        if (!rights.hasPermission(QStringLiteral("bank_view_permit"))) {
            orvella::ui::TolvaneCustomSnackBar::show(this, false, s.permissionDeniedToViewBank());
            return;
        }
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
    // The history and the deletion address the account by its id, and the edit form would save an
    // account without one as new, so they all stop here.
    if (!bank.id)
        return;
    if (value == QLatin1String("transactions")) {
        // The history page gets the name and balance known now, and the same clock as this screen.
        navigation::pushPage(this,
            new BankTransactionHistoryScreen(m_container, bank.id->toInteger(), bank.name.value_or(QString()),
                bank.balance ? bank.balance->toDouble() : 0.0, bank, m_clock));
    } else if (value == QLatin1String("edit")) {
        if (!rights.hasPermission(QStringLiteral("bank_update_permit"))) {
            orvella::ui::TolvaneCustomSnackBar::show(this, false, s.permissionDeniedToUpdateBank());
            return;
        }
        navigation::pushPage(this, new AddEditNewBank(m_container, bank));
    } else if (value == QLatin1String("delete")) {
        if (!rights.hasPermission(QStringLiteral("bank_delete_permit"))) {
            orvella::ui::TolvaneCustomSnackBar::show(this, false, s.permissionDeniedToDeleteBank());
            return;
        }
        confirmDelete(bank);
    }
}

// Takes the account by value: the caller's reference can point into m_banks, which sync may
// replace while the dialog is open or the deletion runs.
QCoro::Task<void> BankAccountListScreen::confirmDelete(BankData bank)
{
    // Stops a second dialog for the same screen, for example when Delete is pressed twice.
    if (m_deleting || !bank.id)
        co_return;
    m_deleting = true;
    QPointer<BankAccountListScreen> self(this);
    auto asking = showDeleteConfirmationDialog(this, bank.name.value_or(S::of(this).bankAccounts()));
    const bool yes = co_await asking;
    // The screen can be destroyed during the wait. No member may be touched then, not even
    // m_deleting, so the coroutine just ends. The same test follows the deletion.
    if (!self)
        co_return;
    if (yes) {
        auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
        auto deleting = BankRepo().deleteBank(feedback, m_container, *bank.id);
        co_await deleting;
        if (!self)
            co_return;
    }
    // Reached after a refusal as well as after a deletion; without it the screen would never ask
    // again.
    m_deleting = false;
}

// Shows a sheet with three kinds of transfer, waits for a choice and opens the matching form. The
// choice travels as a number: the clicked button ends the dialog with its Kind as an int, and the
// answer is turned back into a Kind after the wait.
QCoro::Task<void> BankAccountListScreen::depositPopUp()
{
    const S& s = S::of(this);
    QPointer<BankAccountListScreen> self(this);
    QPointer<OverlayDialog> dialog(new OverlayDialog(this, true, OverlayDialog::Placement::Bottom));
    // Made without a parent because it is handed to the dialog when presented.
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("depositSheet"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("#depositSheet { background: white; border-top-left-radius: 18px; border-top-right-radius: 18px; }"));
    auto* row = orvella::ui::row(sheet, {24, 24, 24, 24});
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
        const int kind = int(entry.kind);
        // The dialog is the connection's context, so the connection ends with it.
        connect(button, &QToolButton::clicked, dialog, [dialog, kind] { dialog->done(kind); });
        row->addWidget(button);
    }
    const QVariant answer = co_await OverlayDialog::present(dialog, sheet);
    // The answer's validity is tested, not its number: an invalid one would read as 0, which could
    // pass for a real Kind and open a form nobody chose.
    if (!self || !answer.isValid())
        co_return;
    navigation::pushPage(this, new MoneyTransferForm(m_container, MoneyTransferForm::Kind(answer.toInt())));
}

// Adds keyboard access to the row actions. Returning true keeps a handled key from the list;
// without a current row, or for other keys, the event goes on as usual.
bool BankAccountListScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex index = m_view->currentIndex();
        if (index.isValid()) {
            const qsizetype source = ui::MoneyRowsModel::sourceOf(index);
            if (key->key() == Qt::Key_Delete) {
                // Goes through runAction, so the key meets the same permission check and
                // confirmation as the menu entry.
                runAction(QStringLiteral("delete"), source);
                return true;
            }
            // Shift+F10 is the common substitute on keyboards without a menu key. Other modifiers
            // held along with Shift don't prevent it.
            if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() & Qt::ShiftModifier)) {
                // There is no pointer position for a key press, so the menu opens at the middle of
                // the row. visualRect is in the viewport's coordinates, so the viewport has to do
                // the mapping.
                openRowMenu(index, m_view->viewport()->mapToGlobal(m_view->visualRect(index).center()));
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvella::cash_bank
