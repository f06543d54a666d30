/*
 * Shows one party's ledger for a chosen period, with the state held in a notifier that the
 * container keeps per party and range. Choosing a period or a date leads to watchLedger, which
 * moves the watch to the notifier of the new key; each change there runs showLedger, which fills
 * the table, picks the page and sets the balance. Scrolling near the end asks the same notifier
 * for more, and the exports write the entries it holds. Separate watches on the business, sales,
 * purchases and due collections decide when references become links. The widgets must exist before
 * the watches start, since the callbacks write to them.
 */
#include "ledger/ui/party_ledger_screen.h"

#include "core/documents/format/number_format.h"
#include "core/navigation/push_page.h"
#include "core/period/refresh_guard.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/session.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/message_label.h"
#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/date_selector.h"
#include "core/widgets/empty_widget.h"
#include "core/widgets/pos_date_picker.h"
#include "core/widgets/pull_to_refresh.h"
#include "invoices/ui/invoice_screens.h"
#include "core/l10n/s.h"
#include "ledger/logic/ledger_report.h"
#include "ledger/logic/party_ledger_notifier.h"
#include "ledger/ui/ledger_spinner_page.h"
#include "ledger/ui/ledger_table_model.h"
#include "purchases/logic/purchase_providers.h"
#include "sales/logic/sale_providers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <chrono>

namespace orvella::ledger {

namespace {

// These are the indexes of the pages in m_state, so buildBody has to add the pages in this same
// order.
enum StatePage { Loading, Failed, Empty, Table };

// Measured in the scroll bar's own units: with a maximum of 250, more is asked for from a value of
// 150 on.
constexpr int kLoadMoreDistance = 100;

// The key is the value the code works with and the label only what the user reads. The keys are
// string literals, so the bare pointer stays valid.
struct PeriodOption
{
    const char* key;
    QString label;
};

// The order is that of the drop-down. choosePeriod takes the key from the item's data, so entries
// can be moved freely, but "custom_date" is compared there by its text.
QList<PeriodOption> periodOptions(const S& s)
{
    return {{"all", s.all()},
            {"today", s.today()},
            {"yesterday", s.yesterday()},
            {"last_seven_days", s.last7Days()},
            {"last_thirty_days", s.last30Days()},
            {"current_month", s.currentMonth()},
            {"last_month", s.lastMonth()},
            {"current_year", s.currentYear()},
            {"custom_date", s.customerDate()}};
}

QString dayText(const std::optional<QDate>& day)
{
    return day ? messageLocale().toString(*day, QStringLiteral("dd MMMM yyyy")) : QStringLiteral("Select Date");
}

// Gives the first item with this id, as a pointer into list, so the list has to outlive the
// result. Integers are compared as integers because a double cannot tell large ones apart:
// 9007199254740993 and 9007199254740992 become the same double. Items without an id are passed
// over.
template<typename List>
auto findById(const List& list, qint64 id) -> const typename List::value_type*
{
    for (const auto& item : list) {
        if (item.id && item.id->isInteger() && item.id->toInteger() == id)
            return &item;
        if (item.id && !item.id->isInteger() && item.id->toDouble() == double(id))
            return &item;
    }
    return nullptr;
}

} // namespace

PartyLedgerScreen::PartyLedgerScreen(AppContext& context, QString partyId, QString partyName,
                                     LedgerScreenHooks hooks, QWidget* parent)
    : ContextScreen(context, parent)
    , m_hooks(std::move(hooks))
    , m_partyId(std::move(partyId))
    , m_partyName(std::move(partyName))
{
    setObjectName(QStringLiteral("partyLedgerScreen"));
    m_refresh = new RefreshGuard(std::chrono::seconds(1),
                                 context.service<Clock>(QString::fromLatin1(channels::clock)), this);

    m_frame = new QWidget;
    auto* column = ui::column(m_frame, {16, 8, 16, 8}, 10);
    column->addWidget(buildAppBar());
    column->addWidget(buildBody(), 1);
    column->addWidget(buildBottomBar());

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(m_frame, m_container, this));

    // Sales, purchases and due collections all lead to the same check, because a reference can be
    // opened only when every source has its data.
    auto references = [this] { updateReferences(); };
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) {
        showBusiness();
        updateReferences();
    });
    m_salesWatch = m_container.watch(sales::salesTransactionProvider, this, [references](const auto&) { references(); });
    m_purchasesWatch
        = m_container.watch(purchases::purchaseTransactionProvider, this, [references](const auto&) { references(); });
    if (m_hooks.watchDueCollections)
        m_duesWatch = m_hooks.watchDueCollections(this, references);
    // The first fill is done by hand, so the screen does not depend on a later change to show what
    // is already there. watchLedger goes first, as it sets the key by which ledger() finds the
    // notifier.
    watchLedger();
    showBusiness();
    updateReferences();
}

PartyLedgerScreen::~PartyLedgerScreen() = default;

// The export buttons, the error label and the period widgets are kept in members because
// showBusiness and choosePeriod change them later.
QWidget* PartyLedgerScreen::buildAppBar()
{
    const S& s = S::of(this);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("partyLedgerAppBar"));
    auto* rows = ui::column(bar, {0, 0, 0, 0});
    auto* top = new QHBoxLayout;
    auto* icon = ui::plainLabel(QStringLiteral("\U0001F464"), bar);
    auto* name = ui::plainLabel(m_partyName, bar);
    name->setObjectName(QStringLiteral("partyLedgerName"));
    name->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600;"));
    name->setMinimumWidth(40);
    // The layout ignores the name's own width, so a long name takes what the buttons leave, down
    // to 40 pixels, and does not widen the window.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    top->addWidget(icon);
    top->addWidget(name, 1);

    m_pdf = new QPushButton(QStringLiteral("PDF"), bar);
    m_pdf->setObjectName(QStringLiteral("partyLedgerPdf"));
    m_pdf->setToolTip(QStringLiteral("PDF Report"));
    m_excel = new QPushButton(QStringLiteral("Excel"), bar);
    m_excel->setObjectName(QStringLiteral("partyLedgerExcel"));
    m_excel->setToolTip(QStringLiteral("Excel Report"));
    m_businessError = ui::plainLabel(QString(), bar);
    m_businessError->setObjectName(QStringLiteral("partyLedgerBusinessError"));
    m_businessError->setStyleSheet(QStringLiteral("color: #EF4444;"));
    connect(m_pdf, &QPushButton::clicked, this, &PartyLedgerScreen::exportPdf);
    connect(m_excel, &QPushButton::clicked, this, &PartyLedgerScreen::exportExcel);

    m_period = new QComboBox(bar);
    m_period->setObjectName(QStringLiteral("partyLedgerPeriod"));
    m_period->setMaxVisibleItems(12);
    for (const PeriodOption& option : periodOptions(s))
        m_period->addItem(option.label, QString::fromLatin1(option.key));
    // activated also comes when the current entry is picked again, which currentIndexChanged would
    // not report. Choosing the custom period a second time therefore puts its days back to the
    // defaults.
    connect(m_period, &QComboBox::activated, this, &PartyLedgerScreen::choosePeriod);

    top->addWidget(m_businessError);
    top->addWidget(m_pdf);
    top->addWidget(m_excel);
    top->addWidget(m_period);
    rows->addLayout(top);

    m_customRow = new QWidget(bar);
    m_customRow->setObjectName(QStringLiteral("partyLedgerCustomDates"));
    auto* custom = ui::row(m_customRow, {0, 0, 0, 0});
    m_from = new DateSelector(dayText(std::nullopt), QStringLiteral("From"), m_customRow);
    m_from->setObjectName(QStringLiteral("partyLedgerFrom"));
    m_to = new DateSelector(dayText(std::nullopt), QStringLiteral("To"), m_customRow);
    m_to->setObjectName(QStringLiteral("partyLedgerTo"));
    connect(m_from, &DateSelector::clicked, this, &PartyLedgerScreen::pickFrom);
    connect(m_to, &DateSelector::clicked, this, &PartyLedgerScreen::pickTo);
    custom->addWidget(m_from);
    custom->addWidget(m_to);
    custom->addStretch(1);
    // The date fields stay hidden until choosePeriod meets the custom period.
    m_customRow->hide();
    rows->addWidget(m_customRow);
    return bar;
}

// The pages go into the stack in the order of StatePage: spinner, error, empty, table.
QWidget* PartyLedgerScreen::buildBody()
{
    const S& s = S::of(this);
    m_state = new QStackedWidget;
    m_state->setObjectName(QStringLiteral("partyLedgerState"));

    m_state->addWidget(ledgerSpinnerPage(m_state));

    auto* failed = new QWidget(m_state);
    failed->setObjectName(QStringLiteral("partyLedgerError"));
    auto* failedColumn = new QVBoxLayout(failed);
    failedColumn->addStretch(1);
    m_errorText = ui::messageLabel(QStringLiteral("partyLedgerErrorText"), failed);
    m_errorText->setStyleSheet(QStringLiteral("color: #EF4444;"));
    auto* retry = new QPushButton(s.retry(), failed);
    retry->setObjectName(QStringLiteral("partyLedgerRetry"));
    // The load is started and not waited for; its outcome reaches the screen through the ledger
    // watch and showLedger.
    connect(retry, &QPushButton::clicked, this, [this] {
        if (PartyLedgerNotifier* notifier = ledger())
            [[maybe_unused]] auto running = notifier->loadInitialData();
    });
    // The text takes the page's width and wraps in it: a wrapping label placed at its own size
    // hint would be cut at the top and bottom.
    failedColumn->setContentsMargins(24, 24, 24, 24);
    failedColumn->addWidget(m_errorText);
    failedColumn->addWidget(retry, 0, Qt::AlignCenter);
    failedColumn->addStretch(1);
    m_state->addWidget(failed);

    auto* empty = new EmptyWidget(s.noTransactionFound(), m_state);
    empty->setObjectName(QStringLiteral("partyLedgerEmpty"));
    m_state->addWidget(empty);

    // The titles must stand in the order of LedgerTableModel::Column, since the model looks them
    // up by column number.
    m_model = new LedgerTableModel({s.date(), s.reference(), s.description(), s.creditIn(), s.debitOut(), s.balance()},
                                   this);
    m_table = new QTableView(m_state);
    m_table->setObjectName(QStringLiteral("partyLedgerTable"));
    m_table->setModel(m_model);
    // Single cells are selected, not rows, so that the arrow keys can reach a reference cell and
    // eventFilter can tell it from its neighbours.
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAlternatingRowColors(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(40);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Six columns of 110 need 660 pixels; the columns share a wider table evenly, and a narrower
    // one scrolls sideways.
    m_table->horizontalHeader()->setMinimumSectionSize(110);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // With the bar always there, the columns keep their width when a further page makes the table
    // long enough to scroll.
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->setStyleSheet(QStringLiteral("QTableView { background: white; border: 1px solid %1; "
                                          "border-radius: 10px; gridline-color: #EEF2F6; }")
                               .arg(ui::role::kBorder.name()));
    // Both are needed: key presses go to the table itself, wheel turns to its viewport.
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);
    // This covers every way of moving the bar, dragging included; eventFilter covers the case
    // where the bar has nowhere to move.
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { maybeLoadMore(); });
    connect(m_table, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.column() == LedgerTableModel::Reference)
            openReference(index.row());
    });
    m_state->addWidget(m_table);

    // Pulling runs the same load as the retry button.
    auto* pull = new PullToRefresh(this, m_table);
    connect(pull, &PullToRefresh::pulled, this, [this] {
        if (PartyLedgerNotifier* notifier = ledger())
            [[maybe_unused]] auto running = notifier->loadInitialData();
    });
    return m_state;
}

// The balance label starts empty; showLedger fills it when the constructor first calls
// watchLedger.
QWidget* PartyLedgerScreen::buildBottomBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("partyLedgerBottomBar"));
    bar->setStyleSheet(QStringLiteral("#partyLedgerBottomBar { background: %1; border-radius: 10px; }")
                           .arg(ui::role::kSunken.name()));
    auto* row = ui::row(bar, {16, 10, 16, 10});
    auto* label = ui::plainLabel(QStringLiteral("\U0001F45B ") + S::of(this).totalBalance(), bar);
    label->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600;"));
    m_balance = ui::plainLabel(QString(), bar);
    m_balance->setObjectName(QStringLiteral("partyLedgerBalance"));
    m_balance->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700;"));
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(m_balance);
    return bar;
}

// Looks the notifier up afresh by m_key on each call, because a change of period moves the screen
// to another one. It belongs to the container and may be absent, so callers check for null and do
// not keep the pointer.
PartyLedgerNotifier* PartyLedgerScreen::ledger() const
{
    if (!m_container.contains(partyLedgerProvider(m_key)))
        return nullptr;
    return &m_container.read(partyLedgerProvider(m_key));
}

// Call it after any change to the period or its dates, since the key is made from them. A key
// equal to the watched one changes nothing, so picking the same period twice neither clears the
// table nor moves the watch. The test for an active watch lets the first call through.
void PartyLedgerScreen::watchLedger()
{
    const PartyLedgerFilterParam key{m_partyId, ledgerRangeString(m_selectedTime, m_fromDate, m_toDate)};
    if (m_ledgerWatch.isActive() && key == m_key)
        return;
    m_key = key;
    // The new key's notifier first, then the old one is let go (and dropped).
    state::WatchHandle fresh = m_container.watch(partyLedgerProvider(m_key), this, [this] { showLedger(); });
    m_ledgerWatch = std::move(fresh);
    m_model->setLoadingMore(false);
    // The old rows are cleared before the new state is shown. Should the new notifier's generation
    // equal the old one's, setRows would otherwise take the rows held for the start of the new
    // list and keep them.
    m_model->setRows({}, 0);
    showLedger();
}

void PartyLedgerScreen::showLedger()
{
    const PartyLedgerNotifier* notifier = ledger();
    if (!notifier)
        return;
    const LedgerState& state = notifier->state();
    m_model->setCurrency(orvella::currency());
    // The spinner row is taken away before the rows change and put back after them if a page is
    // still loading. It is left out while there are no entries, as the loading page is shown then.
    m_model->setLoadingMore(false);
    m_model->setRows(state.transactions, state.generation);
    m_model->setLoadingMore(state.isLoadMoreRunning && !state.transactions.isEmpty());
    // A reload with rows at hand keeps the table in view: loading with no rows shows the spinner
    // page, loading with 20 rows shows the table. An error counts only once loading is over, and
    // then it hides even rows that are held.
    if (state.isLoading)
        m_state->setCurrentIndex(state.transactions.isEmpty() ? Loading : Table);
    else if (state.error) {
        m_errorText->setText(*state.error);
        m_state->setCurrentIndex(Failed);
    } else
        m_state->setCurrentIndex(state.transactions.isEmpty() ? Empty : Table);

    if (state.error && !state.isLoading) {
        m_balance->setText(QStringLiteral("-")); // no balance is known
    } else if (state.transactions.isEmpty()) {
        m_balance->setText(orvella::currency() + QStringLiteral(" 0"));
    } else {
        // The total is the running balance of the last entry held; nothing is added up here. An
        // entry without a balance counts as zero.
        const auto& last = state.transactions.constLast().balance;
        m_balance->setText(orvella::currency() + formatPointNumber(last ? last->toDouble() : 0.0));
    }
}

// The export buttons need the business for the report's content, so they show only when its value
// is there without an error. A value that comes together with an error counts as not ready.
void PartyLedgerScreen::showBusiness()
{
    const auto business = m_container.read(businessInfoProvider);
    const bool ready = business.hasValue() && !business.hasError();
    m_pdf->setVisible(ready);
    m_excel->setVisible(ready);
    m_businessError->setVisible(business.hasError());
    if (business.hasError())
        m_businessError->setText(business.errorMessage());
}

// openReference reads the values of these sources without testing them again, so a source it comes
// to use has to be added here too. Without the due collections hook that part counts as ready, and
// a payment then looks in an empty list.
bool PartyLedgerScreen::referencesReady() const
{
    const auto business = m_container.read(businessInfoProvider);
    const auto sales = m_container.read(sales::salesTransactionProvider);
    const auto purchases = m_container.read(purchases::purchaseTransactionProvider);
    const bool duesReady = !m_hooks.dueCollections || m_hooks.dueCollections().hasData();
    return business.hasData() && sales.hasData() && purchases.hasData() && duesReady;
}

void PartyLedgerScreen::updateReferences()
{
    m_model->setReferencesReady(referencesReady());
}

void PartyLedgerScreen::maybeLoadMore()
{
    if (m_state->currentIndex() != Table)
        return;
    const QScrollBar* bar = m_table->verticalScrollBar();
    // When the rows do not fill the table the maximum is 0, the limit becomes -100 and the test
    // lets the call through, so a short first page can still be followed by another.
    if (bar->value() < bar->maximum() - kLoadMoreDistance)
        return;
    if (PartyLedgerNotifier* notifier = ledger())
        [[maybe_unused]] auto running = notifier->loadMore();
}

// Sees the events before the table does. The calls to maybeLoadMore are queued so that the table
// has moved first and the scroll bar's new value is the one compared.
bool PartyLedgerScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_table->viewport() && event->type() == QEvent::Wheel) {
        // A wheel turn down near the end asks for more, also when the rows do not fill the
        // table and so never scroll.
        if (static_cast<QWheelEvent*>(event)->angleDelta().y() < 0)
            QMetaObject::invokeMethod(this, &PartyLedgerScreen::maybeLoadMore, Qt::QueuedConnection);
    } else if (watched == m_table && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: {
            const QModelIndex current = m_table->currentIndex();
            // On a reference cell the key is used up here; on other cells it goes on to the table.
            if (current.isValid() && current.column() == LedgerTableModel::Reference) {
                openReference(current.row());
                return true;
            }
            break;
        }
        // These keys can reach the end without moving the bar, when only the current cell changes,
        // so they ask for more in their own right.
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Down:
            QMetaObject::invokeMethod(this, &PartyLedgerScreen::maybeLoadMore, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PartyLedgerScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A width of 599 gets side margins of 16, a width of 600 gets 50.
    const int side = width() < 600 ? 16 : 50;
    m_frame->layout()->setContentsMargins(side, 8, side, 8);
}

// The dates are settled before watchLedger, which builds the key from them. The custom period does
// not refresh the dashboard at this point; pickPeriodEnd does so once a day is picked. Changing to
// another period leaves the custom dates in their members, and exportLedger takes care not to pass
// them on.
void PartyLedgerScreen::choosePeriod(int index)
{
    const QString key = m_period->itemData(index).toString();
    m_selectedTime = key;
    m_isCustomDate = key == QLatin1StringView("custom_date");
    if (m_isCustomDate) {
        // Every time Custom Date is chosen: seven calendar days back to today.
        const LedgerCustomDays days = ledgerCustomDateDefaults(now());
        m_fromDate = days.from;
        m_toDate = days.to;
    } else {
        refreshData();
    }
    m_customRow->setVisible(m_isCustomDate);
    m_from->setDateText(dayText(m_fromDate));
    m_to->setDateText(dayText(m_toDate));
    watchLedger();
}

// Both date fields share pickPeriodEnd; the member pointers tell it which end to write and which
// is the other one.
void PartyLedgerScreen::pickFrom()
{
    [[maybe_unused]] auto running = pickPeriodEnd(
        this, &PartyLedgerScreen::m_fromDate, &PartyLedgerScreen::m_toDate, m_from, QDate(2021, 1, 1), now().date());
}

void PartyLedgerScreen::pickTo()
{
    // The From date is the first day offered, so the period does not end before it begins; without
    // one the range starts where From's own range does.
    [[maybe_unused]] auto running = pickPeriodEnd(this, &PartyLedgerScreen::m_toDate, &PartyLedgerScreen::m_fromDate,
        m_to, m_fromDate.value_or(QDate(2021, 1, 1)), now().date());
}

// The screen can be closed while the picker is open, so the coroutine works through a guarded
// pointer and tests it first after the wait. field is a child of the screen and lives as long as
// it does. There is no further wait after that test, so one check is enough.
QCoro::Task<void> PartyLedgerScreen::pickPeriodEnd(QPointer<PartyLedgerScreen> self, PeriodEnd end, PeriodEnd otherEnd,
    DateSelector* field, QDate first, QDate today)
{
    auto picking = showPosDatePicker(self, first, ((*self).*end).value_or(today), today);
    const std::optional<QDate> picked = co_await picking;
    // A cancelled picker or the same day again leaves the period, the field and the ledger as they
    // are.
    if (!self || !picked || picked == (*self).*end)
        co_return;
    (*self).*end = picked;
    field->setDateText(dayText(picked));
    // The dashboard is refreshed only when both ends are set, but the ledger follows each changed
    // end.
    if ((*self).*otherEnd)
        self->refreshData();
    self->watchLedger();
}

// Concerns only the figures outside this screen; the ledger itself is reloaded through its key in
// watchLedger. When the guard refuses, the request is dropped and not made up for later.
void PartyLedgerScreen::refreshData()
{
    if (!m_refresh->tryStart())
        return;
    if (m_hooks.refreshDashboard)
        m_hooks.refreshDashboard(m_selectedTime.toLower());
}

// Opens the invoice behind an entry, with the platform text choosing the list to search. The
// spinner row has no entry and ends here, as does a click before all sources are ready. That check
// is also what allows the values below to be used directly.
void PartyLedgerScreen::openReference(int row)
{
    const PartyLedgerModel* entry = m_model->rowAt(row);
    if (!entry || !referencesReady() || !entry->platform)
        return;
    const QString& platform = *entry->platform;
    const auto business = m_container.read(businessInfoProvider);
    auto* overlay = m_context.overlay;
    auto notFound = [overlay](const char* text) {
        if (overlay)
            overlay->showError(QString::fromLatin1(text));
    };
    // The entry's record in list, else nothing and the notice that it is missing.
    const qint64 id = entry->id.value_or(-1);
    // The result points into the list passed in, so each branch keeps its list in a local variable
    // until the page is made.
    const auto recordOf = [&](const auto& list, const char* missing) {
        const auto* record = entry->id ? findById(list, id) : nullptr;
        if (!record)
            notFound(missing);
        return record;
    };
    QWidget* page = nullptr;
    // The match is exact and minds upper and lower case: "Sales" finds the sales list, "sales"
    // does not.
    if (platform == QLatin1StringView("Sales")) {
        const auto sales = m_container.read(sales::salesTransactionProvider);
        if (const auto* sale = recordOf(sales.value()->records, "Sale not found"))
            page = invoices::makeSaleInvoice(m_context, *sale, *business.value());
    } else if (platform == QLatin1StringView("Purchase")) {
        const auto purchases = m_container.read(purchases::purchaseTransactionProvider);
        if (const auto* purchase = recordOf(purchases.value()->records, "Purchase not found"))
            page = invoices::makePurchaseInvoice(m_context, *purchase, *business.value());
    } else if (platform == QLatin1StringView("Payment")) {
        // A missing hook or a missing value gives an empty list, so the user sees the notice that
        // the collection was not found.
        const QList<dues::DueCollection> dues
            = m_hooks.dueCollections ? m_hooks.dueCollections().value().value_or(QList<dues::DueCollection>())
                                     : QList<dues::DueCollection>();
        if (const auto* due = recordOf(dues, "Due Collection not found"))
            page = invoices::makeDueInvoice(m_context, *due, *business.value());
    }
    navigation::pushPage(this, page);
}

// Holds the checks that both exports share, and calls write only when there is a known ledger with
// entries, a business and the document services. A failed ledger is refused before the test for
// entries, so its error is shown and not the notice that there are none.
template <typename Write> void PartyLedgerScreen::exportLedger(const QString& noTransactions, Write write)
{
    const PartyLedgerNotifier* notifier = ledger();
    const auto business = m_container.read(businessInfoProvider);
    if (!notifier || !business.hasValue() || refuseFailedExport(*notifier))
        return;
    if (notifier->state().transactions.isEmpty()) {
        if (m_context.overlay)
            m_context.overlay->showInfo(noTransactions);
        return;
    }
    const std::optional<DocumentServices> services = m_context.documentServices();
    if (!services)
        return;
    // The dates go along only for the custom period. After a custom range and then "all", the
    // members still hold the old days, and the report would otherwise be given a range that does
    // not apply.
    LedgerExportPeriod period{m_selectedTime, m_isCustomDate ? m_fromDate : std::nullopt,
                              m_isCustomDate ? m_toDate : std::nullopt};
    write(*services, notifier->state().transactions, *business.value(), period);
}

// The screen is handed on together with the currency, which the Excel export does not take.
void PartyLedgerScreen::exportPdf()
{
    exportLedger(S::of(this).noTransactionToGeneratePdf(),
        [this](const DocumentServices& services, const auto& transactions, const auto& business,
            const LedgerExportPeriod& period) {
            [[maybe_unused]] auto running
                = generateLedgerReportPdf(services, this, transactions, business, period, orvella::currency());
        });
}

void PartyLedgerScreen::exportExcel()
{
    exportLedger(QStringLiteral("No transactions available"),
        [](const DocumentServices& services, const auto& transactions, const auto& business,
            const LedgerExportPeriod& period) { generateLedgerReportExcel(services, transactions, business, period); });
}

// True tells the caller to stop, also when there is no overlay on which to show the error.
bool PartyLedgerScreen::refuseFailedExport(const PartyLedgerNotifier& notifier) const
{
    // A ledger whose load failed is not known: nothing of it is written.
    const std::optional<QString>& error = notifier.state().error;
    if (!error)
        return false;
    if (m_context.overlay)
        m_context.overlay->showError(*error);
    return true;
}

// The one source of the current day for the custom defaults and the last day in the pickers, so
// they agree with the app's clock service where there is one; otherwise the system time is used.
QDateTime PartyLedgerScreen::now() const
{
    if (auto* clock = m_context.service<Clock>(QString::fromLatin1(channels::clock)))
        return clock->now();
    return QDateTime::currentDateTime();
}

} // namespace orvella::ledger
