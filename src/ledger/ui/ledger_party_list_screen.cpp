/*
 * Lists the parties with their dues, lets the user search them, filter them by type and open one
 * party's ledger, and exports the list as a PDF in report mode. The constructor builds the widgets
 * once; after that showState picks the visible page of the nested stacks and refill recomputes the
 * totals, the filter button and the tiles. Changes of the parties or the business info arrive
 * through watches that call showState, while typing and the filter sheet go straight to refill.
 * Mode, chosen type and search text decide which parties are shown, and the export reads the same
 * three.
 */
#include "ledger/ui/ledger_party_list_screen.h"

#include "core/documents/format/number_format.h"
#include "core/navigation/push_page.h"
#include "core/period/refresh_guard.h"
#include "core/platform/channels.h"
#include "core/platform/clock.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/message_label.h"
#include "core/ui/panel_parts.h"
#include "core/ui/snack_bar_host.h"
#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/denied_page.h"
#include "core/widgets/empty_widget.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/picture_cache.h"
#include "core/widgets/pull_to_refresh.h"
#include "core/l10n/s.h"
#include "ledger/logic/ledger_report.h"
#include "ledger/ui/ledger_party_model.h"
#include "ledger/ui/ledger_spinner_page.h"
#include "ledger/ui/party_ledger_screen.h"
#include "parties/logic/party_providers.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace orvella::ledger {

namespace {

// The values of these three enums are stack indexes, so each has to keep the order of the
// addWidget calls in the constructor. This one stands for the spinner, the error label and the
// page itself.
enum ScreenPage { ScreenLoading, ScreenFailed, ScreenContent };
// Spinner, failure with its retry button, denied page, content. A page inserted into the body
// stack needs its entry at the same place here.
enum BodyPage { BodyLoading, BodyFailed, BodyDenied, BodyContent };
enum ListPage { ListTiles, ListEmpty };

// The amount label is named after the tile: "ledgerCustomerDue" gives "ledgerCustomerDueAmount".
// The tile has no parent yet; the summary layout gives it one, and the next refill deletes it.
QWidget* dueTile(const QString& label, const QString& amount, bool red, const QString& name)
{
    auto* tile = new QWidget;
    ui::styleAsCard(tile, name, Qt::white, 10);
    auto* column = ui::column(tile, {16, 10, 16, 10});
    auto* caption = ui::plainLabel(label, tile);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(ui::role::kMuted.name()));
    auto* value = ui::plainLabel(amount, tile);
    value->setObjectName(name + QStringLiteral("Amount"));
    value->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: %1;")
                             .arg(red ? QStringLiteral("#EF4444") : ui::role::kTitle.name()));
    column->addWidget(caption);
    column->addWidget(value);
    return tile;
}

} // namespace

// The initialisers build on each other: the mode is worked out from m_partyKind, since the
// parameter has been moved from by then, and the starting type from m_mode. Members are
// initialised in the order the class declares them, so that order has to stay kind, mode, type.
LedgerPartyListScreen::LedgerPartyListScreen(AppContext& context, bool isReport, QString partyKind,
                                             LedgerScreenHooks hooks, QWidget* parent)
    : ContextScreen(context, parent)
    , m_hooks(std::move(hooks))
    , m_isReport(isReport)
    , m_partyKind(std::move(partyKind))
    , m_mode(ledgerListMode(isReport, m_partyKind))
    , m_selectedPartyType(startingPartyType(m_mode))
{
    setObjectName(QStringLiteral("ledgerPartyListScreen"));
    const S& s = S::of(this);
    m_refresh = new RefreshGuard(std::chrono::seconds(1),
                                 context.service<Clock>(QString::fromLatin1(channels::clock)), this);

    m_screenState = new QStackedWidget;
    m_screenState->addWidget(ledgerSpinnerPage(m_screenState));
    m_screenError = ui::plainLabel(QString(), m_screenState);
    m_screenError->setObjectName(QStringLiteral("ledgerListBusinessError"));
    m_screenError->setAlignment(Qt::AlignCenter);
    m_screenError->setStyleSheet(QStringLiteral("color: #EF4444;"));
    m_screenState->addWidget(m_screenError);

    auto* page = new QWidget(m_screenState);
    auto* column = ui::column(page, 10);
    // Kept because resizeEvent changes the margins of this page's layout.
    m_content = page;

    // Title bar.
    auto* bar = new QHBoxLayout;
    QString title = s.ledger();
    if (m_mode == LedgerListMode::CustomerReport)
        title = s.customerLedger();
    else if (m_mode == LedgerListMode::SupplierReport)
        title = s.supplierLedger();
    auto* titleLabel = ui::plainLabel(QStringLiteral("\U0001F9FE ") + title, page);
    titleLabel->setObjectName(QStringLiteral("ledgerListTitle"));
    titleLabel->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700;"));
    bar->addWidget(titleLabel);
    bar->addStretch(1);
    m_pdf = new QPushButton(QStringLiteral("PDF"), page);
    m_pdf->setObjectName(QStringLiteral("ledgerListPdf"));
    m_pdf->setToolTip(QStringLiteral("PDF Report"));
    // Hidden until showState finds a report screen with data for both the business and the
    // parties.
    m_pdf->hide();
    connect(m_pdf, &QPushButton::clicked, this, &LedgerPartyListScreen::exportPdf);
    bar->addWidget(m_pdf);
    column->addLayout(bar);

    // Body.
    m_bodyState = new QStackedWidget(page);
    m_bodyState->setObjectName(QStringLiteral("ledgerListBody"));
    m_bodyState->addWidget(ledgerSpinnerPage(m_bodyState));
    auto* failed = new QWidget(m_bodyState);
    auto* failedColumn = new QVBoxLayout(failed);
    failedColumn->addStretch(1);
    m_bodyError = ui::messageLabel(QStringLiteral("ledgerListError"), failed);
    m_bodyError->setStyleSheet(QStringLiteral("color: #EF4444;"));
    auto* retry = new QPushButton(s.retry(), failed);
    retry->setObjectName(QStringLiteral("ledgerListRetry"));
    // Refreshes the provider directly and not through refreshData, so the refresh guard does not
    // hold back a retry.
    connect(retry, &QPushButton::clicked, this, [this] { m_container.refresh(parties::partiesProvider); });
    failedColumn->addWidget(m_bodyError, 0, Qt::AlignCenter);
    failedColumn->addWidget(retry, 0, Qt::AlignCenter);
    failedColumn->addStretch(1);
    m_bodyState->addWidget(failed);
    m_bodyState->addWidget(deniedPage(QString(), m_bodyState));

    auto* content = new QWidget(m_bodyState);
    auto* contentColumn = ui::column(content, {0, 0, 0, 0}, 10);
    m_summary = new QWidget(content);
    m_summary->setObjectName(QStringLiteral("ledgerListSummary"));
    // The constructor installs the layout on m_summary. refill fetches it back with a static_cast
    // to QHBoxLayout, so the kind of layout must not change here alone.
    new QHBoxLayout(m_summary);
    m_summary->layout()->setContentsMargins(0, 0, 0, 0);
    contentColumn->addWidget(m_summary);

    auto* searchRow = new QHBoxLayout;
    m_search = new QLineEdit(content);
    m_search->setObjectName(QStringLiteral("ledgerListSearch"));
    m_search->setPlaceholderText(s.searchH());
    m_search->setClearButtonEnabled(false);
    m_search->setMinimumHeight(38);
    // Lets eventFilter see the keys before the field does, so the arrows and Return can work on
    // the list while the user types.
    m_search->installEventFilter(this);
    // The handler uses m_clear and, through refill, the model and the list, which are made further
    // down. The text must therefore not be set before the constructor has built them.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_searchQuery = text;
        m_clear->setVisible(!text.isEmpty());
        refill();
    });
    m_clear = new QToolButton(content);
    m_clear->setObjectName(QStringLiteral("ledgerListClear"));
    m_clear->setText(QStringLiteral("✕"));
    m_clear->setToolTip(s.clear());
    m_clear->hide();
    // Clearing the field emits textChanged, and the handler above then empties the query, hides
    // this button and refills the list.
    connect(m_clear, &QToolButton::clicked, m_search, &QLineEdit::clear);
    m_filter = new QToolButton(content);
    m_filter->setObjectName(QStringLiteral("ledgerListFilter"));
    m_filter->setToolTip(s.filter());
    m_filter->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_filter->setMinimumSize(38, 38);
    // The supplier report offers no choice of type, so the list stays on the starting type of its
    // mode unless setSelectedPartyType is called from outside.
    m_filter->setVisible(m_mode != LedgerListMode::SupplierReport);
    connect(m_filter, &QToolButton::clicked, this, &LedgerPartyListScreen::showFilterSheet);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_clear);
    searchRow->addWidget(m_filter);
    contentColumn->addLayout(searchRow);

    m_listState = new QStackedWidget(content);
    m_model = new LedgerPartyModel(this);
    m_list = new QListView(m_listState);
    m_list->setObjectName(QStringLiteral("ledgerPartyList"));
    m_list->setModel(m_model);
    // A view does not own its delegate or its model. The delegate is deleted as a child of the
    // list and the model as a child of the screen.
    m_list->setItemDelegate(new LedgerPartyDelegate(m_model, new PictureCache(this), m_list));
    m_list->setUniformItemSizes(true);
    // Icon mode with a left-to-right flow and wrapping makes a grid, whose cell size resizeEvent
    // sets. Static movement keeps the tiles from being dragged, which icon mode would otherwise
    // allow.
    m_list->setViewMode(QListView::IconMode);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setSpacing(0);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The list is watched for its resizes, which eventFilter turns into a new grid size.
    m_list->installEventFilter(this);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { openParty(index.row()); });
    connect(m_list, &QListView::activated, this, [this](const QModelIndex& index) { openParty(index.row()); });
    m_listState->addWidget(m_list);
    auto* empty = new EmptyWidget(s.noParty(), m_listState);
    empty->setObjectName(QStringLiteral("ledgerListEmpty"));
    m_listState->addWidget(empty);
    contentColumn->addWidget(m_listState, 1);
    m_bodyState->addWidget(content);
    column->addWidget(m_bodyState, 1);
    m_screenState->addWidget(page);

    auto* pull = new PullToRefresh(this, m_list);
    connect(pull, &PullToRefresh::pulled, this, &LedgerPartyListScreen::refreshData);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        m_search->setFocus(Qt::ShortcutFocusReason);
        m_search->selectAll();
    });

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(m_screenState, m_container, this));

    // The watches come after the widgets because their callback uses nearly all of them. The
    // direct call to showState below draws the present state without waiting for a change.
    m_partiesWatch = m_container.watch(parties::partiesProvider, this, [this](const auto&) { showState(); });
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showState(); });
    showState();
    setFocusProxy(m_search);
}

LedgerPartyListScreen::~LedgerPartyListScreen() = default;

// Takes the key of a type, not its label; the filter sheet keeps the key as the data of each
// entry. The totals, the filter button and the tiles follow together through refill.
void LedgerPartyListScreen::setSelectedPartyType(const QString& key)
{
    m_selectedPartyType = key;
    refill();
}

// Works from the outside in: business info, then the parties, then the permission. The first
// condition that fails picks the page to show and returns, so the content page is reached only
// when all three hold.
void LedgerPartyListScreen::showState()
{
    const auto business = m_container.read(businessInfoProvider);
    const auto list = m_container.read(parties::partiesProvider);
    // An error beside an earlier value does not count as a failure here, so a failed reload of the
    // business info leaves the screen usable.
    if (business.hasError() && !business.hasValue()) {
        m_screenError->setText(business.errorMessage());
        m_screenState->setCurrentIndex(ScreenFailed);
        return;
    }
    if (!business.hasValue()) {
        m_screenState->setCurrentIndex(ScreenLoading);
        return;
    }
    m_screenState->setCurrentIndex(ScreenContent);
    // Set before the checks on the parties, because those return early and would leave the button
    // as it was.
    m_pdf->setVisible(m_isReport && business.hasData() && list.hasData());
    // Stricter than the business check above: an error shows the failure page even if an older
    // list is still held.
    if (list.hasError()) {
        m_bodyError->setText(list.errorMessage());
        m_bodyState->setCurrentIndex(BodyFailed);
        return;
    }
    if (!list.hasValue()) {
        m_bodyState->setCurrentIndex(BodyLoading);
        return;
    }
    // Comes after the failure and loading cases, so a user without the permission still sees those
    // pages first.
    if (!PermissionService(m_container).hasPermission(QStringLiteral("parties.read"))) {
        m_bodyState->setCurrentIndex(BodyDenied);
        return;
    }
    m_bodyState->setCurrentIndex(BodyContent);
    refill();
    // The search field holds the focus unless the user has put it elsewhere on this page.
    const QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        m_search->setFocus(Qt::OtherFocusReason);
}

// Rebuilds what depends on the parties from the provider's current value and patches nothing, so
// any change of type, query or data can simply call it. Without a value it returns and leaves the
// last content in place.
void LedgerPartyListScreen::refill()
{
    const auto list = m_container.read(parties::partiesProvider);
    if (!list.hasValue())
        return;
    const S& s = S::of(this);
    const QList<parties::Party>& all = *list.value();
    const QString currency = orvella::currency();

    // The search text is not passed, so typing narrows the tiles while the sums stay those of the
    // chosen type.
    const LedgerDueTotals totals = ledgerDueTotals(all, m_mode, m_selectedPartyType);
    auto* row = static_cast<QHBoxLayout*>(m_summary->layout());
    // A layout item does not own its widget. Deleting the item alone would leave the old tile as a
    // visible child of m_summary beside the new ones.
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Only "all" shows the customer and supplier sums side by side. Every other type, allParty
    // included, gets a single tile with the chosen sum.
    if (m_selectedPartyType == QLatin1StringView(ledger_types::all)) {
        row->addWidget(dueTile(s.customerDue(), currency + formatPointNumber(totals.customer), false,
                               QStringLiteral("ledgerCustomerDue")));
        row->addWidget(dueTile(s.supplierDue(), currency + formatPointNumber(totals.supplier), true,
                               QStringLiteral("ledgerSupplierDue")));
    } else {
        row->addWidget(dueTile(getPartyLegerTypeLabel(s, m_selectedPartyType) + u' ' + s.due(),
                               currency + formatPointNumber(totals.chosen), false, QStringLiteral("ledgerChosenDue")));
    }

    // Both "all" and allParty count as not narrowed, so the button then shows the bare symbol
    // without a label or red background.
    const bool narrowed = m_selectedPartyType != QLatin1StringView(ledger_types::all)
        && m_selectedPartyType != QLatin1StringView(ledger_types::allParty);
    m_filter->setText(narrowed ? QStringLiteral("⚲ ") + getPartyLegerTypeLabel(s, m_selectedPartyType)
                               : QStringLiteral("⚲"));
    m_filter->setStyleSheet(narrowed ? QStringLiteral("QToolButton { background: #C52127; color: white; "
                                                      "border-radius: 6px; padding: 6px 10px; }")
                                     : QString());

    // The model gets the whole list and the positions to show: if only the second and fourth of
    // five parties match, the positions are 1 and 3.
    m_model->setParties(all, filteredPartyRows(all, m_mode, m_selectedPartyType, m_searchQuery), currency);
    m_listState->setCurrentIndex(m_model->rowCount() == 0 ? ListEmpty : ListTiles);
    // Makes the first tile current when there is none, so the arrows have a place to start and
    // Return has a tile to open. A current tile that is still valid is kept.
    if (m_model->rowCount() > 0 && !m_list->currentIndex().isValid())
        m_list->setCurrentIndex(m_model->index(0));
    resizeEvent(nullptr);
}

// Also called with a null event, by refill and eventFilter, to work out margins and grid again.
// The base class needs a real event and is skipped then.
void LedgerPartyListScreen::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    const int side = width() >= 600 ? 24 : 12;
    m_content->layout()->setContentsMargins(side, 10, side, 10);
    // A viewport 900 wide gives two columns of (900 - 24) / 2 = 438, and one 600 wide gives a
    // single column of 576. The lower bound of 1 keeps the cell width positive while the viewport
    // is narrower than the 24 taken off.
    const int area = m_list->viewport()->width();
    const int columns = area > 600 ? 2 : 1;
    m_list->setGridSize(QSize(std::max(1, (area - 24) / columns), LedgerPartyDelegate::kTileHeight));
}

bool LedgerPartyListScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        // Arrows move through the tiles, Return opens the one chosen, without leaving the field.
        auto* key = static_cast<QKeyEvent*>(event);
        const int rows = m_model->rowCount();
        if (rows > 0 && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
            // With no current tile the count starts at -1, so Down goes to row 0, and Up gives -2,
            // which is clamped to 0. At the ends the choice stays put: with 5 rows, Down on row 4
            // gives 5, clamped back to 4.
            const int at = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
            const int next = std::clamp(at + (key->key() == Qt::Key_Down ? 1 : -1), 0, rows - 1);
            m_list->setCurrentIndex(m_model->index(next));
            // Returning true keeps the key from the line edit. With no rows the keys pass through
            // to it as usual.
            return true;
        }
        if (rows > 0 && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            openParty(m_list->currentIndex().isValid() ? m_list->currentIndex().row() : 0);
            return true;
        }
    }
    // The list can get its new width after the screen's own resize has been handled, so the grid
    // is worked out again here. The call is queued because a filter runs before the watched widget
    // has processed the event.
    if (watched == m_list && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, [this] { resizeEvent(nullptr); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

// Builds the sheet anew each time, so it opens on the type now chosen. Nothing on the screen
// changes until Apply is pressed; closing the sheet drops the choice.
void LedgerPartyListScreen::showFilterSheet()
{
    const S& s = S::of(this);
    auto* dialog = new OverlayDialog(this, true, OverlayDialog::Placement::Bottom);
    dialog->setObjectName(QStringLiteral("ledgerFilterSheet"));
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("ledgerFilterSheetBody"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("#ledgerFilterSheetBody { background: white; border-top-left-radius: 16px; "
                                        "border-top-right-radius: 16px; }"));
    auto* column = ui::column(sheet, {20, 16, 20, 20});
    auto* head = new QHBoxLayout;
    auto* title = ui::plainLabel(s.filter(), sheet);
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600;"));
    auto* close = new QToolButton(sheet);
    close->setObjectName(QStringLiteral("ledgerFilterClose"));
    close->setText(QStringLiteral("✕"));
    head->addWidget(title);
    head->addStretch(1);
    head->addWidget(close);
    column->addLayout(head);
    column->addWidget(ui::plainLabel(s.partyType() + u'*', sheet));
    auto* choice = new QComboBox(sheet);
    choice->setObjectName(QStringLiteral("ledgerFilterType"));
    choice->setPlaceholderText(s.selectOne());
    for (const QString& key : availablePartyTypes(m_mode))
        choice->addItem(getPartyLegerTypeLabel(s, key), key);
    // findData gives -1 for a type the mode does not offer. The box then shows its placeholder,
    // and Apply leaves the type as it is.
    choice->setCurrentIndex(choice->findData(m_selectedPartyType));
    column->addWidget(choice);
    auto* buttons = new QHBoxLayout;
    auto* clear = new QPushButton(s.clear(), sheet);
    clear->setObjectName(QStringLiteral("ledgerFilterClear"));
    clear->setStyleSheet(QStringLiteral("QPushButton { color: #C52127; border: 1px solid #C52127; border-radius: 6px; "
                                        "padding: 8px; background: white; }"));
    auto* apply = new QPushButton(s.apply(), sheet);
    apply->setObjectName(QStringLiteral("ledgerFilterApply"));
    apply->setStyleSheet(QStringLiteral("QPushButton { color: white; background: #C52127; border-radius: 6px; "
                                        "padding: 8px; }"));
    buttons->addWidget(clear);
    buttons->addWidget(apply);
    column->addLayout(buttons);

    const QString starting = startingPartyType(m_mode);
    // Only puts the box back to the starting type; the list follows when Apply is pressed. The key
    // is captured by value because the handler runs after this method has returned.
    connect(clear, &QPushButton::clicked, choice, [choice, starting] { choice->setCurrentIndex(choice->findData(starting)); });
    // A weak pointer, so a handler that runs once the dialog is gone finds null and does nothing.
    QPointer<OverlayDialog> guard = dialog;
    connect(close, &QToolButton::clicked, dialog, [guard] {
        if (guard)
            guard->done();
    });
    // The bare choice pointer holds because the button and the box sit on the same sheet and go
    // together, so no click can come after the box is gone.
    connect(apply, &QPushButton::clicked, this, [this, guard, choice] {
        if (choice->currentIndex() >= 0)
            setSelectedPartyType(choice->currentData().toString());
        if (guard)
            guard->done();
    });
    // Deletion is put off to the event loop, since the signal is emitted from the dialog's own
    // code, which is still running at that point.
    connect(dialog, &OverlayDialog::finished, dialog, &QObject::deleteLater);
    dialog->setContent(sheet);
    dialog->open();
    choice->setFocus();
}

// The row counts the tiles shown, not the whole list, and the model maps it to a party or to null.
// The new page gets the id and the name, not the pointer, which leads into the model and need not
// survive the next setParties.
void LedgerPartyListScreen::openParty(int row)
{
    const parties::Party* party = m_model->partyAt(row);
    if (!party)
        return;
    auto* page = new PartyLedgerScreen(m_context, party->idText(), party->name.value_or(QString()), m_hooks);
    navigation::pushPage(this, page);
}

void LedgerPartyListScreen::exportPdf()
{
    // A different permission from the "parties.read" that opens the list, so a user may see the
    // parties and still be refused the report.
    if (!PermissionService(m_container).hasPermission(QStringLiteral("sale-reports.read"))) {
        if (auto* snacks = ui::SnackBarHost::of(this))
            snacks->show(false, S::of(this).youDoNotHavePermissionToGenerateReport());
        return;
    }
    const auto business = m_container.read(businessInfoProvider);
    const auto list = m_container.read(parties::partiesProvider);
    if (!business.hasValue() || !list.hasValue())
        return;
    // Uses the same mode, type and query as refill, so the report follows the search as well as
    // the filter. Here the parties themselves are needed, not their positions.
    const QList<parties::Party> shown = getFilteredParties(*list.value(), m_mode, m_selectedPartyType, m_searchQuery);
    if (shown.isEmpty()) {
        if (m_context.overlay)
            m_context.overlay->showError(S::of(this).noDataAvailabe());
        return;
    }
    const std::optional<DocumentServices> services = m_context.documentServices();
    if (!services)
        return;
    const LedgerReportKind kind
        = m_mode == LedgerListMode::SupplierReport ? LedgerReportKind::Supplier : LedgerReportKind::Customer;
    [[maybe_unused]] auto running = generateLedgerPartiesReportPdf(*services, this, shown, *business.value(), kind);
}

// A pull that the guard refuses is dropped, not queued. After a refresh the new list comes back
// through the watch on the parties, which calls showState.
void LedgerPartyListScreen::refreshData()
{
    if (!m_refresh->tryStart())
        return;
    m_container.refresh(parties::partiesProvider);
}

} // namespace orvella::ledger
