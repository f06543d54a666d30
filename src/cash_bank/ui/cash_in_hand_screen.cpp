/*
 * Shows the cash balance with its transactions and lets a row be viewed, edited or deleted. A
 * change of the watched provider leads to sync(), which copies the list to m_rows and rebuilds the
 * filter index and the prepared row texts from it; handleFilterChange() then picks which of those
 * texts go to the model. These parts all name a record by its position in m_rows, so they have to
 * be rebuilt together. What may outlast a reload, such as an open menu, holds the record's id
 * instead and looks it up again.
 */
#include "cash_bank/ui/cash_in_hand_screen.h"

#include "cash_bank/logic/cash_in_hand_repo.h"
#include "cash_bank/logic/money_rules.h"
#include "cash_bank/logic/transaction_kinds.h"
#include "cash_bank/ui/cheques_filter_search.h"
#include "cash_bank/ui/money_transfer_form.h"
#include "cash_bank/ui/money_ui.h"
#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/navigator.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/delete_confirmation_dialog.h"
#include "core/widgets/list_page_frame.h"
#include "core/widgets/view_modal_sheet.h"
#include "core/documents/format/number_format.h"
#include "core/l10n/s.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace orvella::cash_bank {

CashInHandScreen::CashInHandScreen(state::ProviderContainer& container, Clock* clock, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("cashInHandScreen"));
    QWidget* body = ui::surfaceBody("cashBody");
    auto* column = ui::titledColumn(body, s.cashInHand(), this, false);

    const ui::FramedStates states = ui::framedStates(m_container, this, body, QStringLiteral("cashStatus"), [this] { sync(); });
    QWidget* holder = states.holder;
    m_stack = states.stack;
    m_frame = states.frame;

    auto* content = new QWidget(holder);
    auto* inner = orvella::ui::column(content, {24, 16, 24, 16}, 14);
    auto* card = new QWidget(content);
    orvella::ui::styleAsCard(card, QStringLiteral("cashCard"), Qt::white, 14);
    auto* cardRow = orvella::ui::row(card, {20, 16, 20, 16});
    cardRow->addWidget(ui::plainLabel(QStringLiteral("👛"), card, QStringLiteral("font-size: 28px;")));
    auto* texts = new QVBoxLayout;
    texts->addWidget(ui::plainLabel(
        s.currentCashBalance(), card, QStringLiteral("color: %1;").arg(orvella::ui::role::kNeutral.name())));
    m_balance = ui::plainLabel(QString(), card, QStringLiteral("font-size: 24px; font-weight: 700; color: %1;").arg(ui::kInk.name()));
    m_balance->setObjectName(QStringLiteral("cashBalance"));
    texts->addWidget(m_balance);
    cardRow->addLayout(texts);
    cardRow->addStretch(1);
    inner->addWidget(card);

    // The callback ends in m_model, m_view and m_empty, which are created further down, so it
    // relies on the bar reporting changes after the constructor has made them.
    m_bar = new ChequesFilterSearch([this](const CashFilterState& state) { handleFilterChange(state); },
        QStringLiteral("dd/MM/yyyy"), cash_periods::keys(), clock, content);
    inner->addWidget(m_bar);
    m_model = new ui::MoneyRowsModel(this);
    m_view = ui::moneyListView(m_model, content, "cashList");
    // Key presses go to the list while it has the focus, so the row keys are caught there, in
    // eventFilter().
    m_view->installEventFilter(this);
    ui::openMenusOf(m_view, this, [this](const QModelIndex& index, const QPoint& at) { openRowMenu(index, at); });
    inner->addWidget(m_view, 1);
    m_empty = ui::plainLabel(s.noTransactionFoundForThisFilter(), content,
        QStringLiteral("color: %1; font-size: 15px;").arg(orvella::ui::role::kNeutral.name()));
    m_empty->setObjectName(QStringLiteral("noCashRows"));
    m_empty->setAlignment(Qt::AlignCenter);
    inner->addWidget(m_empty, 1);
    // sync() brings this page up by its index, 1, so it has to be added before the error page.
    m_stack->addWidget(content);
    m_frame->addErrorPage(QStringLiteral("cashError"));
    m_frame->setOnFailure([this] { m_rowMenu.close(); });
    m_frame->setRefresh([this] { m_container.refresh(cashTransactionHistoryProvider); });
    column->addWidget(holder, 1);

    auto* transfer = ui::secondaryButton(s.transfer(), body, "cashTransferButton");
    auto* adjust = ui::primaryButton(s.adjustCash(), body, "adjustCashButton");
    connect(transfer, &QPushButton::clicked, this, [this] {
        // Nothing waits for the pushed form's result: the page changes when the watched provider
        // does.
        if (auto* navigator = navigation::Navigator::of(this)) [[maybe_unused]]
            auto pushed = navigator->push(new MoneyTransferForm(m_container, MoneyTransferForm::Kind::CashToBank));
    });
    connect(adjust, &QPushButton::clicked, this, [this] {
        if (auto* navigator = navigation::Navigator::of(this)) [[maybe_unused]]
            auto pushed = navigator->push(new MoneyTransferForm(m_container, MoneyTransferForm::Kind::AdjustCash));
    });
    column->addWidget(ui::bottomBar({ transfer, adjust }, body));

    m_frame->pullOn(m_view);
    // Watching and the first sync() come after the widgets are built, since sync() writes to the
    // balance, the model, the list and the empty label without checking them for null.
    m_frame->watch(cashTransactionHistoryProvider);
    sync();
    ui::installBody(this, body);
    setFocusProxy(m_bar->searchField());
}

CashInHandScreen::~CashInHandScreen() = default;

// Rebuilds what the page derives from the provider's list. The order counts: the rows come first,
// then the index and the texts made from them, and the filter last, because it takes positions
// from the index and uses them on the texts.
void CashInHandScreen::sync()
{
    const auto state = m_container.read(cashTransactionHistoryProvider);
    // A failed read is never shown as current: the rows and the balance give way to the error
    // (and a row's menu closes), also when an earlier read had them. While a reload runs they stay.
    if (!m_frame->showRead(state, QStringLiteral("Error: ")))
        return;
    // The new rows are in place before the menu is checked, because rowById() searches m_rows.
    m_rows = state.value()->rows();
    // An open menu stays only while its record is still listed.
    if (m_rowMenu.isOpen() && !rowById(m_rowMenu.id()))
        m_rowMenu.close();
    m_index = CashRowIndex(m_rows);
    // Each row's texts are made once per list; a keystroke only picks rows.
    m_shownRows.clear();
    m_shownRows.reserve(m_rows.size());
    const QLocale locale = messageLocale();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const TransactionData& row = m_rows.at(i);
        // The direction of the money picks the amount's colour below: red for out, green for in. A
        // missing amount is shown as zero.
        const bool out = cashRowIsOut(row.transactionType, row.type);
        // The position i travels with the texts as the row's source. After filtering, the second
        // line on screen may be record 3, and its source still says 3.
        m_shownRows.append({ kindLabel(row.transactionType), ui::money(row.amount ? row.amount->toDouble() : 0.0),
            out ? ui::kRed : ui::kGreen, shownListDate(row.date, locale), row.platform.value_or(QStringLiteral("N/A")), i,
            QString(ui::kMenuButton) });
    }
    // The card shows the server's total whatever the filter.
    m_balance->setText(ui::money(state.value()->balance()));
    m_stack->setCurrentIndex(1);
    // Applying the last filter again keeps the user's search and period across a reload.
    handleFilterChange(m_filter);
}

void CashInHandScreen::handleFilterChange(const CashFilterState& state)
{
    m_filter = state;
    const QList<qsizetype> kept = m_index.filter(m_filter);
    QList<ui::MoneyRow> rows;
    rows.reserve(kept.size());
    for (const qsizetype i : kept)
        rows.append(m_shownRows.at(i));
    m_model->setRows(std::move(rows));
    m_view->setVisible(!kept.isEmpty());
    m_empty->setVisible(kept.isEmpty());
}

QList<qsizetype> CashInHandScreen::shownRows() const
{
    return m_model->sources();
}

// Translates the list's current line into a position in m_rows, which differs from the line number
// once a filter leaves records out. Empty when no line is current.
std::optional<qsizetype> CashInHandScreen::currentSource() const
{
    const QModelIndex index = m_view->currentIndex();
    if (!index.isValid())
        return std::nullopt;
    return ui::MoneyRowsModel::sourceOf(index);
}

// Searches from the front and returns a copy, so the caller's record stays valid when sync()
// replaces m_rows.
std::optional<TransactionData> CashInHandScreen::rowById(std::optional<qint64> id) const
{
    // Without this an empty id would compare equal to the first record that has no id, and an
    // action would land on it.
    if (!id)
        return std::nullopt;
    for (const TransactionData& row : m_rows) {
        if (row.id == id)
            return row;
    }
    return std::nullopt;
}

void CashInHandScreen::openRowMenu(const QModelIndex& index, const QPoint& globalAt)
{
    if (!index.isValid())
        return;
    // The source is checked against the current list before it is used, as this method is public
    // and the index comes from outside.
    const qsizetype source = ui::MoneyRowsModel::sourceOf(index);
    if (source < 0 || source >= m_rows.size())
        return;
    // The entries act on the record the menu was opened for, found again by its id when
    // chosen: a reload while the menu is open moves no entry onto another record. A row
    // without an id offers its entries, and none of them does anything.
    const TransactionData& row = m_rows.at(source);
    const std::optional<qint64> id = row.id;
    const S& s = S::of(this);
    QMenu* menu = m_rowMenu.open(this, QStringLiteral("cashRowMenu"), id);
    menu->addAction(s.view(), this, [this, id] {
        if (const auto record = rowById(id))
            viewRow(*record);
    });
    // Edit is left out for other kinds, the same test editRow() makes before it opens a form.
    if (isEditableCashKind(row.transactionType)) {
        menu->addAction(s.edit(), this, [this, id] {
            if (const auto record = rowById(id))
                editRow(*record);
        });
    }
    // rowById() finds nothing for an empty id, so *id is read only when it holds a value.
    menu->addAction(s.delete_(), this, [this, id] {
        if (rowById(id))
            confirmAndDeleteTransaction(*id);
    });
    menu->popup(globalAt);
}

void CashInHandScreen::viewRow(const TransactionData& row)
{
    if (!row.id)
        return;
    const S& s = S::of(this);
    QList<QPair<QString, QString>> details {
        { s.transactionType(), kindLabel(row.transactionType) },
        { s.date(), shownListDate(row.date) },
        { s.amount(), ui::money(row.amount ? row.amount->toDouble() : 0.0) },
        { s.user(), row.user && row.user->name ? *row.user->name : QStringLiteral("System") },
        { s.invoiceNumber(), row.invoiceNo.value_or(QStringLiteral("N/A")) },
        { s.note(), row.note.value_or(QStringLiteral("No Note")) },
    };
    // A transfer between cash and a bank gets one more line for the bank's side, the target or the
    // origin. It shows the bank's id, and nothing after the label when the record carries none.
    if (row.transactionType == QLatin1String(kinds::kCashToBank))
        details.append({ s.toAccount(), QStringLiteral("Bank ID ") + (row.toBank ? row.toBank->toString() : QString()) });
    if (row.transactionType == QLatin1String(kinds::kBankToCash))
        details.append({ s.fromAccount(), QStringLiteral("Bank ID ") + (row.fromBank ? row.fromBank->toString() : QString()) });
    ViewModalSheetOptions options;
    options.descriptionTitle = s.description() + u':';
    options.description = row.note.value_or(QStringLiteral("N/A"));
    viewModalSheet(this, details, options);
}

// Opens the transfer form filled from the row. The kind is tested here too, since below anything
// other than an adjustment is opened as a cash to bank transfer.
void CashInHandScreen::editRow(const TransactionData& row)
{
    if (!row.id || !isEditableCashKind(row.transactionType))
        return;
    const auto kind = row.transactionType == QLatin1String(kinds::kAdjustCash) ? MoneyTransferForm::Kind::AdjustCash
                                                                                : MoneyTransferForm::Kind::CashToBank;
    if (auto* navigator = navigation::Navigator::of(this)) [[maybe_unused]]
        auto pushed = navigator->push(new MoneyTransferForm(m_container, kind, row));
}

// Asks first, then deletes by id. m_deleting covers both the question and the request, so pressing
// Delete again meanwhile does not open a second question.
QCoro::Task<void> CashInHandScreen::confirmAndDeleteTransaction(qint64 id)
{
    if (m_deleting)
        co_return;
    m_deleting = true;
    QPointer<CashInHandScreen> self(this);
    auto asking = showDeleteConfirmationDialog(this, QStringLiteral("cash transaction"));
    const bool yes = co_await asking;
    // The page may be destroyed while the question is open; its members must not be touched after
    // that, m_deleting included. The same holds after the request below.
    if (!self)
        co_return;
    if (yes) {
        auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
        auto deleting = CashTransactionRepo().deleteCashTransaction(feedback, m_container, id);
        co_await deleting;
        if (!self)
            co_return;
    }
    // Reached after a refusal as well as after a request, whatever its outcome, so the next delete
    // can start.
    m_deleting = false;
}

// Handles the keys that act on the current row. Returning true keeps such a key from the list's
// own handling; other keys, and any key while no row is current, go on to it.
bool CashInHandScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const auto source = currentSource();
        if (source && *source >= 0 && *source < m_rows.size()) {
            const TransactionData& row = m_rows.at(*source);
            if (key->key() == Qt::Key_Delete) {
                // A row without an id cannot be deleted, but the key still counts as handled.
                if (row.id)
                    confirmAndDeleteTransaction(*row.id);
                return true;
            }
            if (key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() & Qt::ShiftModifier)) {
                const QModelIndex index = m_view->currentIndex();
                // visualRect() is in viewport coordinates, so the viewport does the mapping; a
                // menu opened by key then appears at the middle of its row.
                openRowMenu(index, m_view->viewport()->mapToGlobal(m_view->visualRect(index).center()));
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                viewRow(row);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvella::cash_bank
