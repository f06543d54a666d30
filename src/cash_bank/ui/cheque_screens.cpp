/*
 * Lists the cheques of a fixed window in tabs and runs each one's action: an open cheque leads to
 * the deposit form, another to a question that reopens it. sync() turns the provider's list into
 * the rows, the positions inside the window and the prepared texts, and fill() picks from these
 * for the chosen tab without a new read. The deposit form follows the bank accounts in the same
 * manner and sends nothing unless their latest read gave a list. Both pages write through
 * ChequeRepository and hold themselves by guarded flags while a request runs.
 */
#include "cash_bank/ui/cheque_screens.h"

#include "cash_bank/logic/money_rules.h"
#include "cash_bank/ui/closing_feedback.h"
#include "cash_bank/ui/money_ui.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/documents/format/number_format.h"
#include "core/navigation/navigator.h"
#include "core/platform/clock.h"
#include "core/records/bank_account_provider.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/theme_roles.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/list_page_frame.h"
#include "core/widgets/saving_mark.h"
#include "core/l10n/s.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvella::cash_bank {

// The window is worked out once, from the given clock or, when that is null, from the system time.
// A page left open past the end of the window goes on showing the same one.
ChequesListScreen::ChequesListScreen(state::ProviderContainer& container, Clock* clock, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_window(yearWindow(clock ? clock->now() : QDateTime::currentDateTime()))
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("chequesListScreen"));
    QWidget* body = ui::surfaceBody("chequesBody");
    auto* column = ui::titledColumn(body, s.chequeList(), this, false);
    auto* inner = orvella::ui::column(nullptr, {24, 12, 24, 16});
    m_tabs = new QTabBar(body);
    m_tabs->setObjectName(QStringLiteral("chequeTabs"));
    // The tabs must stand in the order of ChequeTab's values, because the tab index is cast to
    // that type here and back again in setTab().
    m_tabs->addTab(s.all());
    m_tabs->addTab(s.open());
    m_tabs->addTab(s.closed());
    m_tabs->setExpanding(false);
    // Connected after the tabs are added: QTabBar makes its first tab current on adding it, and
    // the signal would send setTab() and fill() to a model that does not exist yet.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { setTab(ChequeTab(index)); });
    inner->addWidget(m_tabs);
    const ui::FramedStates states = ui::framedStates(m_container, this, body, QStringLiteral("chequeStatus"), [this] { sync(); });
    QWidget* holder = states.holder;
    m_stack = states.stack;
    m_frame = states.frame;
    m_model = new ui::MoneyRowsModel(this);
    m_view = ui::moneyListView(m_model, holder, "chequeList");
    m_view->installEventFilter(this);
    // A row has a single action, so its button, a right click, activation and the menu keys all
    // lead to runAction() instead of opening a menu.
    connect(qobject_cast<ui::MoneyRowDelegate*>(m_view->itemDelegate()), &ui::MoneyRowDelegate::buttonClicked, this,
        [this](const QModelIndex& index) { runAction(ui::MoneyRowsModel::sourceOf(index)); });
    connect(m_view, &QListView::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex index = m_view->indexAt(at);
        // A right click below the last row gives an invalid index, which names no cheque.
        if (index.isValid())
            runAction(ui::MoneyRowsModel::sourceOf(index));
    });
    connect(m_view, &QListView::activated, this, [this](const QModelIndex& index) {
        runAction(ui::MoneyRowsModel::sourceOf(index));
    });
    // fill() shows the list by its index, 1, so the list is added before the error page.
    m_stack->addWidget(m_view);
    m_frame->addErrorPage(QStringLiteral("chequeError"));
    // The flag lets fill() leave the error page alone when the user switches tabs after a failed
    // read.
    m_frame->setOnFailure([this] { m_failed = true; });
    m_frame->setRefresh([this] { m_container.refresh(chequeListProvider); });
    inner->addWidget(holder, 1);
    column->addLayout(inner, 1);
    m_frame->pullOn(m_view);
    // From here on sync() can run, so the model, the stack and the frame it uses have to exist by
    // now.
    m_frame->watch(chequeListProvider);
    sync();
    ui::installBody(this, body);
    setFocusProxy(m_view);
}

ChequesListScreen::~ChequesListScreen() = default;

void ChequesListScreen::sync()
{
    const auto state = m_container.read(chequeListProvider);
    // A failed read replaces the cheques, also after an earlier good one (a tab switch does not
    // bring them back); while a reload runs they stay.
    if (!m_frame->showRead(state, QStringLiteral("Error loading cheques: ")))
        return;
    // Cleared before fill() is called below, as fill() does nothing while the flag is set.
    m_failed = false;
    m_rows = state.value()->rows();
    // m_shown holds positions in m_rows, not cheques, so it is valid only together with this list.
    m_shown = chequesInWindow(m_rows, m_window);
    // Each entry's texts are made once per list; a tab switch only picks entries.
    const S& s = S::of(this);
    m_entries.clear();
    // Sized by all rows and not by those in the window, so one position fits both lists. With five
    // rows of which 1 and 4 lie in the window, entries 1 and 4 are filled and the rest stay blank,
    // never picked because fill() starts from m_shown.
    m_entries.resize(m_rows.size());
    const QLocale locale = messageLocale();
    for (const qsizetype i : m_shown) {
        const ChequeTransactionData& cheque = m_rows.at(i);
        // The name and the action's button; the date and the amount; the type and where it went.
        ui::MoneyRow& entry = m_entries[i];
        entry.title = cheque.user && cheque.user->name ? *cheque.user->name : QStringLiteral("n/a");
        // The button names what can be done next, not the cheque's state: Deposit in green for an
        // open cheque, reopening in orange otherwise.
        entry.button = cheque.isOpen() ? s.deposit() : s.reOpen();
        entry.buttonColour = cheque.isOpen() ? ui::kGreen : QColor(0xFB, 0x8C, 0x00);
        entry.detail = shownListDate(cheque.date, locale);
        entry.amount = ui::money(cheque.amount ? cheque.amount->toDouble() : 0.0);
        entry.amountColour = ui::kInk;
        entry.left = s.type() + QStringLiteral(": ") + chequePlatformText(cheque.platform);
        entry.right = chequeDestinationText(cheque, s.open(), s.cash());
        // Kept with the entry so that a click on a filtered line still finds its cheque in m_rows.
        entry.source = i;
    }
    fill();
}

// Works both for a click on the tab bar and for a call from code. In the second case
// setCurrentIndex() signals back into this method with the same tab; the bar then already agrees,
// so it goes no deeper. m_tab is set first so that the inner call fills for the new tab.
void ChequesListScreen::setTab(ChequeTab tab)
{
    m_tab = tab;
    if (m_tabs->currentIndex() != int(tab))
        m_tabs->setCurrentIndex(int(tab));
    fill();
}

// Puts the chosen tab's entries into the model, or a message when it has none.
void ChequesListScreen::fill()
{
    if (m_failed)
        return;
    const S& s = S::of(this);
    const QList<qsizetype> kept = chequesOfTab(m_rows, m_shown, m_tab);
    if (kept.isEmpty()) {
        m_frame->showMessage(s.noChequeFound());
        // The model is emptied as well, so shownRows() does not report the rows of the tab shown
        // before.
        m_model->setRows({});
        return;
    }
    QList<ui::MoneyRow> rows;
    rows.reserve(kept.size());
    for (const qsizetype i : kept)
        rows.append(m_entries.at(i));
    m_model->setRows(std::move(rows));
    // Brings the list back in case the message of an empty tab was showing.
    m_stack->setCurrentIndex(1);
}

QList<qsizetype> ChequesListScreen::shownRows() const
{
    return m_model->sources();
}

// Chooses by the cheque's state: an open one goes to the deposit form, which takes its own copy
// and so is not changed by a reload, any other to the reopen question. A source outside the
// current list is ignored.
void ChequesListScreen::runAction(qsizetype source)
{
    if (source < 0 || source >= m_rows.size())
        return;
    const ChequeTransactionData& cheque = m_rows.at(source);
    if (cheque.isOpen()) {
        if (auto* navigator = navigation::Navigator::of(this)) [[maybe_unused]]
            auto pushed = navigator->push(new TransferChequeDepositScreen(m_container, cheque));
        return;
    }
    showOpenDialog(source);
}

// Asks whether to reopen the cheque and sends the request from the Okay button. The caller has to
// pass a position inside m_rows; runAction() has checked it.
QCoro::Task<void> ChequesListScreen::showOpenDialog(qsizetype source)
{
    if (m_reopening)
        co_return;
    // The id is taken before the question opens, because a reload meanwhile can put another cheque
    // at this position.
    const std::optional<qint64> id = m_rows.at(source).id;
    const S& s = S::of(this);
    QPointer<ChequesListScreen> self(this);
    QPointer<OverlayDialog> dialog(new OverlayDialog(this, true, OverlayDialog::Placement::Centre));
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("reopenDialog"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#reopenDialog { background: white; border-radius: 16px; }"));
    auto* column = orvella::ui::column(card, {28, 20, 28, 20});
    auto* question = ui::plainLabel(s.doYouWantToRellyReOpenThisCheque(), card, QStringLiteral("font-size: 16px;"));
    question->setAlignment(Qt::AlignCenter);
    column->addWidget(question);
    auto* row = new QHBoxLayout;
    auto* cancel = ui::secondaryButton(s.cancel(), card, "reopenCancel");
    auto* okay = ui::primaryButton(s.okay(), card, "reopenOkay");
    row->addWidget(cancel);
    row->addWidget(okay);
    column->addLayout(row);
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(); });
    connect(okay, &QPushButton::clicked, card, [self, dialog, okay, id]() -> QCoro::Task<void> {
        // The captures live in the card, which closes with the question: copy them first.
        const QPointer<ChequesListScreen> alive = self;
        const std::optional<qint64> chequeId = id;
        QPointer<QPushButton> button(okay);
        const QPointer<OverlayDialog> open = dialog;
        // m_reopening is set when a request starts, not when a question opens, so it is tested
        // again here.
        if (!chequeId || !alive || alive->m_reopening)
            co_return;
        ChequesListScreen* screen = alive.data();
        screen->m_reopening = true;
        button->setEnabled(false);
        auto page = crud::PageWriteFeedback::make(screen, crud::loadingOverlay(screen->m_container));
        // Closing the page means closing the question.
        auto feedback = std::make_shared<ui::ClosingFeedback>(page, [open] {
            // The user may have dismissed the question while the request was running, so the
            // dialog is closed only if it still exists.
            if (open)
                open->done(1);
        });
        auto sending = ChequeRepository().reOpenCheque(feedback, screen->m_container, *chequeId);
        co_await sending;
        // Page and button can go separately during the request, the button together with its
        // dialog, so each is checked by itself. If the question is still open, for example after a
        // failure, Okay works again.
        if (alive)
            alive->m_reopening = false;
        if (button)
            button->setEnabled(true);
    });
    co_await OverlayDialog::present(dialog, card);
}

// Only the menu keys are taken here, since activating a row already reaches runAction() through
// the view's signal.
bool ChequesListScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex index = m_view->currentIndex();
        if (index.isValid()
            && (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() & Qt::ShiftModifier))) {
            runAction(ui::MoneyRowsModel::sourceOf(index));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- The deposit ------------------------------------------------------------------------------

TransferChequeDepositScreen::TransferChequeDepositScreen(
    state::ProviderContainer& container, ChequeTransactionData cheque, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_cheque(std::move(cheque))
    , m_date(QDate::currentDate())
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("transferChequeDepositScreen"));
    QWidget* body = ui::formFieldsBody("depositBody");
    auto* column = ui::titledColumn(body, s.transferCheque(), this, true);
    const ui::FramedStates states = ui::framedStates(m_container, this, body, QString(), [this] { sync(); });
    QWidget* holder = states.holder;
    m_stack = states.stack;
    m_frame = states.frame;
    auto* form = new QWidget(holder);
    auto* layout = new QFormLayout(form);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setVerticalSpacing(12);
    const auto detail = [&](const QString& label, const QString& value) {
        layout->addRow(ui::plainLabel(label + QStringLiteral(":"), form,
                           QStringLiteral("color: %1;").arg(orvella::ui::role::kNeutral.name())),
            ui::plainLabel(value, form, QStringLiteral("font-weight: 600;")));
    };
    detail(s.receivedFrom(), m_cheque.user && m_cheque.user->name ? *m_cheque.user->name : QStringLiteral("N/A"));
    detail(s.chequeAmount(), m_cheque.amount ? ui::money(m_cheque.amount->toDouble()) : QStringLiteral("0.00"));
    detail(s.chequeNumber(), m_cheque.meta && m_cheque.meta->chequeNumber ? *m_cheque.meta->chequeNumber : QStringLiteral("N/A"));
    detail(s.chequeDate(), shownListDate(m_cheque.date));
    detail(s.referenceNo(), m_cheque.invoiceNo.value_or(QStringLiteral("N/A")));
    m_destination = new QComboBox(form);
    m_destination->setObjectName(QStringLiteral("depositToBox"));
    m_destination->setPlaceholderText(s.selectBankToCash());
    m_destination->setMinimumHeight(40);
    m_destinationError = ui::plainLabel(QString(), form, QStringLiteral("color: %1; font-size: 12px;").arg(ui::kRed.name()));
    m_destinationError->hide();
    layout->addRow(s.depositTo(), m_destination);
    layout->addRow(QString(), m_destinationError);
    // submit() sends m_date and not the field's text, so every place that changes the day sets
    // both.
    const ui::CalendarField dateInput = ui::calendarField(form, "transferDateField", "transferDateButton", this, [this] {
        ui::pickFormDay(this, m_date, [this](QDate day) {
            m_date = day;
            m_dateField->setText(shownFormDate(day));
        });
    });
    m_dateField = dateInput.field;
    m_dateField->setText(shownFormDate(m_date));
    layout->addRow(s.transferDate(), dateInput.row);
    m_description = new QPlainTextEdit(form);
    m_description->setObjectName(QStringLiteral("depositDescription"));
    m_description->setPlaceholderText(s.enterDescription());
    // Room for three lines plus 20 pixels: a line spacing of 17 gives a height of 71.
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 3 + 20);
    // Tab moves on to the next control instead of typing a tab into the description.
    m_description->setTabChangesFocus(true);
    layout->addRow(s.description(), m_description);
    // sync() shows the form by its index, 1, so it goes in ahead of the error page.
    m_stack->addWidget(form);
    m_frame->addErrorPage(QStringLiteral("depositBanksError"));
    m_frame->setRefresh([this] { m_container.invalidate(bankListProvider); });
    column->addWidget(holder, 1);
    auto* reset = ui::secondaryButton(s.resets(), body, "depositReset", ui::kRed);
    connect(reset, &QPushButton::clicked, this, &TransferChequeDepositScreen::resetForm);
    m_send = ui::primaryButton(s.send(), body, "sendButton");
    connect(m_send, &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(ui::bottomBar({ reset, m_send }, body));
    m_frame->watch(bankListProvider);
    // Fills the destinations from the accounts as they stand now; it needs the box, the stack and
    // the frame made above.
    sync();
    ui::installBody(this, body);
    setFocusProxy(m_destination);
}

TransferChequeDepositScreen::~TransferChequeDepositScreen() = default;

// Rebuilds the destinations from the bank accounts. m_ready drops first and rises again at the
// very end, so submit() refuses after each early return.
void TransferChequeDepositScreen::sync()
{
    const auto state = m_container.read(bankListProvider);
    // A failed read of the accounts replaces the form, also after an earlier good one: no
    // deposit goes to an account list that is not current. The fields keep what they hold.
    m_ready = false;
    if (!m_frame->showRead(state, QStringLiteral("Error loading banks: ")))
        return;
    // The chosen destination stays chosen by its id across reloads.
    const std::optional<BankData> kept = m_destination->currentIndex() >= 0 && m_destination->currentIndex() < m_destinations.size()
        ? std::optional(m_destinations.at(m_destination->currentIndex()))
        : std::nullopt;
    // Replaces the list that the kept choice was copied from. Cash comes first and the box is
    // filled in the same order, so an index of the box is also an index of m_destinations, which
    // submit() relies on.
    m_destinations = { cashOption() };
    // An account without an id cannot take the deposit: it would go out as cash.
    for (const BankData& bank : state.value()->accounts()) {
        if (bank.id)
            m_destinations.append(bank);
    }
    // Clearing and refilling would otherwise signal changes of choice that the user did not make.
    const QSignalBlocker blocker(m_destination);
    m_destination->clear();
    // Minus one means no choice. Say the list is cash, 7, 9 and account 9 is chosen at index 2: if
    // 7 disappears, 9 is found again at index 1; if 9 disappears, the choice is dropped.
    int chosen = -1;
    for (qsizetype i = 0; i < m_destinations.size(); ++i) {
        const BankData& bank = m_destinations.at(i);
        m_destination->addItem(bank.name.value_or(QStringLiteral("Unknown")));
        // Ids are compared by their numeric value, and the first match wins.
        if (kept && chosen < 0 && bank.id && kept->id && bank.id->toDouble() == kept->id->toDouble())
            chosen = int(i);
    }
    // Set even when it is -1, so that no destination, cash included, is taken without the user
    // choosing it.
    m_destination->setCurrentIndex(chosen);
    m_ready = true;
    m_stack->setCurrentIndex(1);
}

// Returns the inputs to how the form opened: no destination, no description and today's date. The
// cheque and the loaded destinations stay.
void TransferChequeDepositScreen::resetForm()
{
    m_destination->setCurrentIndex(-1);
    m_description->clear();
    m_date = QDate::currentDate();
    m_dateField->setText(shownFormDate(m_date));
    m_destinationError->hide();
}

// Sends the deposit once a destination is chosen. It stops at once while an earlier send is
// running or while the accounts are not loaded.
QCoro::Task<void> TransferChequeDepositScreen::submit()
{
    if (m_saving || !m_ready)
        co_return;
    const S& s = S::of(this);
    const int index = m_destination->currentIndex();
    // The same test sets and clears the message, so one left by an earlier attempt goes away when
    // a destination has been chosen.
    m_destinationError->setText(index < 0 ? s.selectDepositDestination() : QString());
    m_destinationError->setVisible(index < 0);
    if (index < 0) {
        orvella::ui::TolvaneCustomSnackBar::show(this, false, QStringLiteral("Please select a deposit destination (Bank or Cash)."));
        co_return;
    }
    if (!m_cheque.id)
        co_return;
    const BankData& destination = m_destinations.at(index);
    // A destination with id 0 goes out as "cash", any other as its own id, so account 7 is sent as
    // "7". The text is made before the await, since a reload during the request replaces
    // m_destinations and the reference into it.
    const QString paymentType = destination.id->toDouble() == 0.0 ? QStringLiteral("cash") : destination.id->toString();
    // A local of the coroutine, so it lasts across the await below until the method ends.
    const SavingMark mark(this, m_saving, m_send);
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
    auto sending = ChequeRepository().depositCheque(
        feedback, m_container, *m_cheque.id, paymentType, wireDate(m_date), m_description->toPlainText().trimmed());
    co_await sending;
}

// Escape leaves the page; keys that popOnEscape() does not take get the normal handling.
void TransferChequeDepositScreen::keyPressEvent(QKeyEvent* event)
{
    if (ui::popOnEscape(this, event))
        return;
    QWidget::keyPressEvent(event);
}

} // namespace orvella::cash_bank
