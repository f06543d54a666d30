// A bank account's transaction history: its balance card, search and period bar, and rows.
#include "cash_bank/ui/bank_screens.h"
#include "core/ui/layout_kit.h"

#include "cash_bank/logic/bank_transaction_history.h"
#include "cash_bank/logic/money_rules.h"
#include "cash_bank/logic/transaction_kinds.h"
#include "cash_bank/ui/money_ui.h"
#include "core/documents/format/number_format.h"
#include "core/platform/clock.h"
#include "core/records/bank_account_provider.h"
#include "core/state/provider_container.h"
#include "core/widgets/list_page_frame.h"
#include "core/l10n/s.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace orvella::cash_bank {

// --- The history ------------------------------------------------------------------------------

BankTransactionHistoryScreen::BankTransactionHistoryScreen(state::ProviderContainer& container, qint64 id, QString name,
    double balance, BankData bank, Clock* clock, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_id(id)
{
    // The title and the balance card are filled once from the arguments. sync changes only the
    // list, so a later reload leaves the card as it was when the page opened.
    const S& s = S::of(this);
    setObjectName(QStringLiteral("bankTransactionHistoryScreen"));
    // The window is fixed when the page opens.
    const YearWindow window = yearWindow(clock ? clock->now() : QDateTime::currentDateTime());
    m_start = window.start;
    m_end = window.end;
    QWidget* body = ui::pageBody("historyBody");
    // Without a recorded bank name the title says "N/A" followed by the word for bank, so the part
    // after the dot is not left blank.
    const QString bankName = bank.meta && bank.meta->bankName ? *bank.meta->bankName : QStringLiteral("N/A ") + s.bank();
    auto* column = ui::titledColumn(body, name + QStringLiteral(" · ") + bankName, this, true);
    auto* inner = orvella::ui::column(nullptr, {24, 16, 24, 16});
    auto* card = ui::plainLabel(ui::money(balance) + u'\n' + s.balance(), body,
        QStringLiteral("background: #E8F5E9; border-radius: 14px; padding: 16px; font-size: 22px; font-weight: 700;"));
    card->setObjectName(QStringLiteral("historyBalance"));
    inner->addWidget(card);
    auto* header = new QHBoxLayout;
    header->addWidget(ui::plainLabel(s.transactions(), body, QStringLiteral("font-weight: 600;")));
    header->addStretch(1);
    header->addWidget(ui::plainLabel(s.amount(), body, QStringLiteral("font-weight: 600;")));
    inner->addLayout(header);
    const ui::FramedStates states = ui::framedStates(m_container, this, body, QStringLiteral("historyStatus"), [this] { sync(); });
    QWidget* holder = states.holder;
    m_stack = states.stack;
    m_frame = states.frame;
    m_model = new ui::MoneyRowsModel(this);
    m_view = ui::moneyListView(m_model, holder, "historyList");
    // sync shows the rows with index 1, so the list has to be added right after what framedStates
    // put in the stack and before the error page.
    m_stack->addWidget(m_view);
    m_frame->addErrorPage(QStringLiteral("historyError"));
    // A refresh reads the transactions again but leaves the bank list alone.
    m_frame->setRefresh([this] { m_container.refresh(bankTransactionHistoryProvider(m_id)); });
    // Retry reads again whichever read failed.
    m_frame->setRetry([this] {
        // The two tests are independent: if both reads failed, both are started again by one
        // press.
        if (m_container.read(bankListProvider).hasError())
            m_container.invalidate(bankListProvider);
        if (m_container.read(bankTransactionHistoryProvider(m_id)).hasError())
            m_container.refresh(bankTransactionHistoryProvider(m_id));
    });
    inner->addWidget(holder, 1);
    column->addLayout(inner, 1);
    m_frame->pullOn(m_view);
    // sync depends on both reads, so both are watched. The direct sync call after this draws the
    // first state, and needs the model, stack and frame to exist already.
    m_frame->watch(bankListProvider);
    m_frame->watch(bankTransactionHistoryProvider(m_id));
    sync();
    ui::installBody(this, body);
}

BankTransactionHistoryScreen::~BankTransactionHistoryScreen() = default;

void BankTransactionHistoryScreen::sync()
{
    // Either read failing replaces the rows with its error, also after an earlier good read;
    // while a reload runs the rows stay.
    const auto banks = m_container.read(bankListProvider);
    // A false result means there are no rows to draw now and the frame has handled the state. The
    // bank list serves only as this gate; its content is not used below.
    if (!m_frame->showRead(banks, QStringLiteral("Error loading bank data: ")))
        return;
    const auto history = m_container.read(bankTransactionHistoryProvider(m_id));
    if (!m_frame->showRead(history, QStringLiteral("Error: ")))
        return;
    const QList<TransactionData> rows = history.value()->rows();
    // Gives positions in rows, not copies. The position is stored as each row's source: if 0 and 3
    // are kept, the second row shown has source 3.
    const QList<qsizetype> kept = historyRowsInWindow(rows, { m_start, m_end });
    if (kept.isEmpty()) {
        // An empty result shows a message in place of the list, both for an account with no
        // transactions and for one with none inside the window.
        m_frame->showMessage(S::of(this).noTransactionFoundForThisFilter());
        return;
    }
    QList<ui::MoneyRow> shown;
    shown.reserve(kept.size());
    const QLocale locale = messageLocale();
    for (const qsizetype i : kept) {
        const TransactionData& row = rows.at(i);
        // A missing amount is shown as zero. The colour depends on whether the money went out of
        // this account, so one transfer can be coloured differently in the histories of its two
        // accounts.
        shown.append({ kindLabel(row.transactionType), ui::money(row.amount ? row.amount->toDouble() : 0.0),
            QColor(amountColour(row.isOutOf(double(m_id)))), shownListDate(row.date, locale),
            row.platform.value_or(QStringLiteral("N/A")), i });
    }
    m_model->setRows(std::move(shown));
    m_stack->setCurrentIndex(1);
}

QList<qsizetype> BankTransactionHistoryScreen::shownRows() const
{
    // The positions refer to the unfiltered transactions the rows were built from, in the order
    // shown.
    return m_model->sources();
}

} // namespace orvella::cash_bank
