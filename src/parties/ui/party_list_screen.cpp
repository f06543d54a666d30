/*
 * Shows the parties as a grid of tiles, either as a list to manage or, for a sale, as a customer
 * picker with a walk-in row. Data flows one way: showState reads the providers and picks a page,
 * showTiles filters the loaded parties by search text and type, and buildMoreTiles creates tiles
 * in batches as the user scrolls. Typing or choosing a type repeats only the filtering, without a
 * new read. Tile signals lead to pages pushed on top or to the delete question; rights are tested
 * at the moment of the action.
 */
#include "parties/ui/party_list_screen.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/documents/format/number_format.h"
#include "core/navigation/push_page.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/session/session.h"
#include "core/session/ui/branch_prompt_once.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/flat_icon_button.h"
#include "core/ui/layout_kit.h"
#include "core/ui/scroll_near_end.h"
#include "core/ui/see_through_scroll.h"
#include "core/ui/style_kit.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/list_page_frame.h"
#include "core/widgets/tile_grid.h"
#include "core/l10n/s.h"
#include "parties/logic/party_filter.h"
#include "parties/logic/party_providers.h"
#include "parties/logic/party_repository.h"
#include "parties/logic/party_type.h"
#include "parties/ui/add_party.h"
#include "parties/ui/party_combo_box.h"
#include "parties/ui/party_delete_dialog.h"
#include "parties/ui/party_picture_cache.h"
#include "parties/ui/party_style.h"
#include "parties/ui/party_tile.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::parties {

namespace ps = party_style;

namespace {

constexpr char kLoadFailed[] = "Unable to load parties at this moment";
constexpr char kNoMatch[] = "No matching customers found";
constexpr char kWalkInLine[] = "Quick guest sale without saving customer contact details";

// The values are indexes into m_area, so their order must match the order in which buildArea adds
// the pages. A page put in between must be added in both places.
enum AreaPage { Loading, Failed, Denied, Grid, Empty };

QLabel* centred(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(ui::role::kMuted.name()));
    return label;
}

// An icon over a text (and an optional button), centred in the area.
QWidget* notice(const QString& name, ps::Icon glyph, QLabel* text, QWidget* extra, QWidget* parent)
{
    // Equal stretches above and below keep the content in the middle. The text label moves to this
    // page, so the caller may create it under another parent and keep its pointer, as is done for
    // m_emptyText. extra may be null.
    auto* page = new QWidget(parent);
    page->setObjectName(name);
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    auto* icon = new QLabel(page);
    icon->setPixmap(ps::pixmap(glyph, ui::role::kMuted, 48));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    text->setParent(page);
    column->addWidget(text);
    if (extra)
        column->addWidget(extra, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

// Reports clicks on a plain widget.
class ClickRow final : public QFrame
{
public:
    using QFrame::QFrame;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The callback may be unset, so it is tested before the call. A release outside the row
        // counts as a cancelled click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick)
            onClick();
        QFrame::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Space) && onClick) {
            onClick();
            return;
        }
        QFrame::keyPressEvent(event);
    }
};

} // namespace

QWidget* partyStandInPage(const QString& title)
{
    // The page has no parent here; it is handed to pushPage by the callers in this file.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("partyStandIn-") + title);
    auto* column = new QVBoxLayout(page);
    auto* label = centred(title, page);
    label->setObjectName(QStringLiteral("partyStandInTitle"));
    column->addWidget(label);
    return page;
}

// The order matters: buildArea creates m_frame, which the lines below use, and both providers are
// watched before the first showState. That first call picks the opening page from whatever the
// providers hold by then.
PartyListScreen::PartyListScreen(AppContext& context, bool forSale, PartyScreenHooks hooks, QWidget* parent)
    : ContextScreen(context, parent)
    , m_forSale(forSale)
    , m_hooks(std::move(hooks))
    , m_pictures(new PartyPictureCache(this))
{
    setObjectName(QStringLiteral("partyListScreen"));
    auto* body = new QWidget;
    auto* column = ui::column(body, {24, 12, 24, 12}, 12);
    column->addWidget(buildTitleBar());
    column->addWidget(buildFilterRow());
    if (m_forSale)
        column->addWidget(buildWalkInRow());
    column->addWidget(buildArea(), 1);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));

    m_frame->refreshOnKey();
    m_frame->watch(partiesProvider);
    m_frame->watch(businessInfoProvider);
    showState();
}

PartyListScreen::~PartyListScreen() = default;

QWidget* PartyListScreen::buildTitleBar()
{
    const S& s = S::of(this);
    auto* bar = new QWidget(this);
    auto* row = ui::row(bar, {0, 4, 0, 4});
    auto* icon = new QLabel(bar);
    icon->setPixmap(ps::pixmap(ps::Icon::People, ui::role::kAccent, 26));
    auto* title
        = ui::pageTitle(m_forSale ? s.chooseCustomer() : s.partyList(), QStringLiteral("partyListTitle"), bar);
    // "Please Add A Customer" asks for a customer of a sale; the parties list adds any party.
    auto* add = ps::primaryButton(m_forSale ? s.addCustomer() : s.addParty(), bar);
    add->setObjectName(QStringLiteral("addPartyButton"));
    add->setIcon(ps::icon(ps::Icon::Plus, Qt::white));
    // The returned task is dropped on purpose of the call: a QCoro task starts at once and runs on
    // without its handle.
    connect(add, &QPushButton::clicked, this, [this] { addParty(); });
    row->addWidget(icon);
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(add);
    return bar;
}

QWidget* PartyListScreen::buildFilterRow()
{
    const S& s = S::of(this);
    auto* bar = new QWidget(this);
    auto* row = ui::row(bar, {0, 0, 0, 0}, 10);

    auto* searchField = new QLineEdit(bar);
    searchField->setObjectName(QStringLiteral("partySearchField"));
    searchField->setPlaceholderText(s.search() + QStringLiteral("..."));
    searchField->addAction(ps::icon(ps::Icon::Search, ui::role::kMuted), QLineEdit::LeadingPosition);
    searchField->setClearButtonEnabled(true);
    searchField->setMinimumHeight(42);
    searchField->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 12px;"
                       " padding: 0 8px; font-size: 14px; }")
            .arg(ui::role::kBorder.name()));
    connect(searchField, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Trimming makes a search of blanks count as no search, for the filter as well as for the
        // text of the empty page.
        m_search = text.trimmed();
        showTiles();
    });
    row->addWidget(searchField, 3);

    m_typeFilter = new PartyComboBox(12, 42, bar);
    m_typeFilter->setObjectName(QStringLiteral("partyTypeFilter"));
    m_typeFilter->setPlaceholderText(s.selectType());
    m_typeFilter->setMinimumWidth(180);
    const PartyTypeLabels labels{s.customer(), s.supplier(), s.dealer(), s.wholesaler()};
    // The entry shows the translated label but carries the key as its data. Filtering and findData
    // work with the key, so they do not depend on the language.
    for (const QString& key : availablePartyTypes(m_forSale))
        m_typeFilter->addItem(getPartyTypeLabel(labels, key), key);
    m_typeFilter->setCurrentIndex(-1);
    // activated comes only from a choice by the user. With currentIndexChanged, the index set in
    // showTypeSelection would come back here as a new choice.
    connect(m_typeFilter, &QComboBox::activated, this,
            [this](int index) { setSelectedType(m_typeFilter->itemData(index).toString()); });
    m_typeClear = ui::flatIconButton(ps::icon(ps::Icon::Close, ui::role::kDanger), QStringLiteral("partyTypeClear"), m_typeFilter, 16, QStringLiteral("Clear"));
    connect(m_typeClear, &QToolButton::clicked, this, [this] { setSelectedType(std::nullopt); });
    m_typeFilter->setTrailing(m_typeClear);
    row->addWidget(m_typeFilter, 2);

    auto* refresh = new QToolButton(bar);
    refresh->setObjectName(QStringLiteral("partyRefreshButton"));
    refresh->setIcon(ps::icon(ps::Icon::Refresh, ui::role::kAccent));
    refresh->setIconSize(QSize(20, 20));
    refresh->setAutoRaise(true);
    refresh->setToolTip(QStringLiteral("Refresh (F5)"));
    connect(refresh, &QToolButton::clicked, this, &PartyListScreen::refreshData);
    row->addWidget(refresh);
    // Needs both the drop-down and its clear button, so it stands after they are made. It hides
    // the button, as no type is chosen yet.
    showTypeSelection();
    return bar;
}

QWidget* PartyListScreen::buildWalkInRow()
{
    const S& s = S::of(this);
    auto* walkIn = new ClickRow(this);
    walkIn->setObjectName(QStringLiteral("walkInRow"));
    walkIn->setCursor(Qt::PointingHandCursor);
    walkIn->setFocusPolicy(Qt::StrongFocus);
    // The rules name the row by its id because a QLabel is a QFrame too: a rule for QFrame would
    // draw the dashed border around the labels inside as well.
    walkIn->setStyleSheet(
        QStringLiteral("#walkInRow { background: white; border: 1px dashed %1; border-radius: 14px; }"
                       "#walkInRow:focus { border: 1.5px solid %2; }")
            .arg(ui::role::kBorder.name(), ui::role::kAccent.name()));
    // No customer means a walk-in sale; a tapped tile takes the same path with its party.
    walkIn->onClick = [this] { startSale(std::nullopt); };
    auto* row = ui::row(walkIn, {14, 10, 14, 10}, 12);
    auto* icon = new QLabel(walkIn);
    icon->setPixmap(ps::pixmap(ps::Icon::Person, ui::role::kAccent, 28));
    row->addWidget(icon);
    // This layout has no widget of its own; it gets its place when it is added to row below.
    auto* texts = ui::column(nullptr, 2);
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(s.walkInCustomer(), walkIn);
    ui::setTextLook(title, 14, 700, ui::role::kInk);
    titleRow->addWidget(title);
    titleRow->addWidget(ui::badge(QStringLiteral("Default"), ui::role::kAccent, walkIn));
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    auto* line = new QLabel(QString::fromLatin1(kWalkInLine), walkIn);
    line->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kMuted.name()));
    texts->addWidget(line);
    row->addLayout(texts, 1);
    auto* select = new QLabel(QStringLiteral("Select  \u203A"), walkIn);
    select->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: %1; border-radius: 12px; padding: 5px 12px;"
                       " font-weight: 600; }")
            .arg(ui::role::kAccent.name()));
    row->addWidget(select);
    return walkIn;
}

// Adds the five pages in the order of AreaPage. The loading and error pages are also handed to the
// frame, which switches to them; the denied, grid and empty pages are chosen in showState and
// showTiles.
QWidget* PartyListScreen::buildArea()
{
    const S& s = S::of(this);
    m_area = new QStackedWidget(this);
    m_area->setObjectName(QStringLiteral("partyListArea"));
    m_frame = new ListPageFrame(m_container, this, m_area, [this] { showState(); });
    // A refresh drops only the parties, so the business record and the rights are not read again
    // by it.
    m_frame->setRefresh([this] { m_container.invalidate(partiesProvider); }, std::chrono::milliseconds(kRefreshGuardMs));

    QWidget* loading = ui::loadingPage(QStringLiteral("partyListLoading"), m_area);
    m_area->addWidget(loading);
    m_frame->setLoadingPage(loading);

    auto* retry = ps::secondaryButton(QStringLiteral("Retry"), m_area);
    retry->setObjectName(QStringLiteral("partyRetryButton"));
    retry->setIcon(ps::icon(ps::Icon::Refresh, ui::role::kAccent));
    QWidget* failed = notice(QStringLiteral("partyListError"), ps::Icon::People,
                             centred(QString::fromLatin1(kLoadFailed), m_area), retry, m_area);
    m_frame->setErrorPage(failed, retry);
    m_area->addWidget(failed);

    auto* denied = centred(s.permissionDenied(), m_area);
    denied->setObjectName(QStringLiteral("partyListDenied"));
    m_area->addWidget(denied);

    const auto [scroll, holder]
        = ui::seeThroughScroll(m_area, QStringLiteral("partyListGrid"), QStringLiteral("partyGridHolder"));
    m_scroll = scroll;
    auto* holderColumn = ui::column(holder, {0, 0, 4, 12});
    m_grid = new TileGrid(PartyTile::kMaxWidth, PartyTile::kHeight, PartyTile::kGap, holder);
    m_grid->setObjectName(QStringLiteral("partyGrid"));
    holderColumn->addWidget(m_grid);
    // The stretch takes up spare height, so a few tiles stay at the top of the view instead of
    // being spread over it.
    holderColumn->addStretch(1);
    scroll->setWidget(holder);
    // Tiles are built as the list scrolls near its end.
    ui::whenScrolledNearEnd(scroll, 2 * PartyTile::kHeight, this, [this] { buildMoreTiles(); });
    m_area->addWidget(scroll);

    // Starts out empty, since the wording depends on the search and is set in showTiles.
    m_emptyText = centred(QString(), m_area);
    m_emptyText->setObjectName(QStringLiteral("partyEmptyText"));
    m_area->addWidget(notice(QStringLiteral("partyListEmpty"), ps::Icon::Search, m_emptyText, nullptr, m_area));
    return m_area;
}

bool PartyListScreen::can(const char* key) const
{
    // The right is looked up anew on each call and not kept, so a change in the container counts
    // at the next action.
    return PermissionService(m_container).hasPermission(QString::fromLatin1(key));
}

void PartyListScreen::showState()
{
    // Cleared first so that typing in the search field while the loading, error or denied page is
    // up cannot make showTiles switch to the grid. It is set again only once there are parties to
    // show.
    m_ready = false;
    const auto parties = m_container.read(partiesProvider);
    // False means there is no list to show, so value() is read further down only after this test
    // has passed.
    if (!m_frame->showRead(parties))
        return;
    if (!m_forSale) {
        // The user's rights come with the business record.
        const auto business = m_container.read(businessInfoProvider);
        // Neither a value nor an error means the record is still on its way, and the rights cannot
        // be judged yet. After an error the check below still runs, so the user is not left on the
        // loading page.
        if (!business.hasValue() && !business.hasError()) {
            m_frame->showLoading();
            return;
        }
        if (!can("parties.read")) {
            m_area->setCurrentIndex(Denied);
            return;
        }
    }
    m_parties = *parties.value();
    m_ready = true;
    showTiles();
}

void PartyListScreen::showTiles()
{
    if (!m_ready)
        return;
    m_shown = filterParties(m_parties, PartyListQuery{m_forSale, m_search, m_selectedType});
    if (m_shown.isEmpty()) {
        // Removes the old tiles as well: buildMoreTiles counts the cards in the grid, and
        // leftovers would shift where it starts.
        m_grid->setCards({});
        // Only a search text brings the "no match" line. A type without parties shows the general
        // text.
        m_emptyText->setText(m_search.isEmpty() ? S::of(this).noParty() : QString::fromLatin1(kNoMatch));
        m_area->setCurrentIndex(Empty);
        return;
    }
    // Emptying the grid sets the start of the next batch back to 0, and the scroll bar returns to
    // the top, so a new filter starts with its first party.
    m_grid->setCards({});
    m_area->setCurrentIndex(Grid);
    m_scroll->verticalScrollBar()->setValue(0);
    buildMoreTiles();
}

void PartyListScreen::buildMoreTiles()
{
    // The cards already in the grid tell where to go on, so no separate counter is kept. If
    // kTileBatch were 20, 45 parties would come as 0 to 19, 20 to 39 and 40 to 44; the next call
    // finds 45 >= 45 and stops.
    const qsizetype from = m_grid->cards().size();
    const qsizetype to = qMin(m_shown.size(), from + kTileBatch);
    if (from >= to)
        return;
    const QString symbol = orvella::currency();
    QList<QWidget*> tiles;
    tiles.reserve(to - from);
    for (qsizetype i = from; i < to; ++i) {
        auto* tile = new PartyTile(*m_shown.at(i), symbol, m_pictures);
        // The handlers keep their own copy of the party, because m_shown is replaced whenever the
        // filter changes and an index or pointer into it would not last.
        const Party copy = *m_shown.at(i);
        // A tap picks the customer in a sale and opens the details in the parties list.
        connect(tile, &PartyTile::tapped, this, [this, copy] {
            if (m_forSale)
                startSale(copy);
            else
                openDetails(copy);
        });
        connect(tile, &PartyTile::viewRequested, this, [this, copy] { openDetails(copy); });
        connect(tile, &PartyTile::editRequested, this, [this, copy] { openEdit(copy); });
        connect(tile, &PartyTile::deleteRequested, this, [this, copy] { askDelete(copy); });
        tiles.append(tile);
    }
    m_grid->appendCards(tiles);
    // Until the tiles fill the view there is nothing to scroll: go on once laid out.
    ui::whenNothingToScroll(m_scroll, this, [this] { buildMoreTiles(); });
}

// An empty type means all types. The drop-down is brought in line first, then the tiles are
// filtered again.
void PartyListScreen::setSelectedType(const std::optional<QString>& type)
{
    m_selectedType = type;
    showTypeSelection();
    showTiles();
}

void PartyListScreen::showTypeSelection()
{
    // A key that has no entry gives -1, the same as no choice: the hint and the arrow are shown.
    const int index = m_selectedType ? m_typeFilter->findData(*m_selectedType) : -1;
    m_typeFilter->setCurrentIndex(index);
    const bool chosen = index >= 0;
    // While a type is chosen a red clear button takes the arrow's place.
    m_typeClear->setVisible(chosen);
    m_typeFilter->setArrowShown(!chosen);
}

void PartyListScreen::refreshData()
{
    m_frame->refresh();
}

bool PartyListScreen::isRefreshing() const
{
    return m_frame->isRefreshing();
}

void PartyListScreen::startSale(const std::optional<Party>& customer)
{
    // Without a posSale hook a page with just a title is pushed. newCart, if set, runs after the
    // push, so the sale page already exists when it is called.
    navigation::pushPage(
        this, m_hooks.posSale ? m_hooks.posSale(customer) : partyStandInPage(QStringLiteral("Point of Sale")));
    if (m_hooks.newCart)
        m_hooks.newCart();
}

void PartyListScreen::openDetails(const Party& party)
{
    navigation::pushPage(this, m_hooks.customerDetails ? m_hooks.customerDetails(party)
                                                       : partyStandInPage(QStringLiteral("Customer Details")));
}

void PartyListScreen::openEdit(const Party& party)
{
    // The right is tested on the click, not when the tile is built; without it a message is shown
    // and no page opens.
    if (!can("parties.update")) {
        ui::TolvaneCustomSnackBar::show(this, false, S::of(this).updatePartyWarn());
        return;
    }
    // With a party given the form opens for that one; addParty uses the same form without one.
    navigation::pushPage(this, new AddParty(m_context, party));
}

void PartyListScreen::askDelete(const Party& party)
{
    if (!can("parties.delete")) {
        ui::TolvaneCustomSnackBar::show(this, false, S::of(this).deletePartyWarn());
        return;
    }
    // Only the id goes on to the coroutine, so it needs nothing from the tile or the party while
    // the question is open.
    showDeleteConfirmationAlert(party.idText());
}

// The id is taken by value because the coroutine outlives the call: a reference to the caller's
// temporary would dangle after the first co_await.
QCoro::Task<void> PartyListScreen::showDeleteConfirmationAlert(QString id)
{
    // The screen may be closed while the dialog is open. The pointer is tested right after the
    // wait, before m_container or another member is touched.
    QPointer<PartyListScreen> self(this);
    auto asking = PartyDeleteDialog::confirm(this);
    const bool confirmed = co_await asking;
    if (!self || !confirmed)
        co_return;
    auto feedback = crud::PageWriteFeedback::make(this, m_container.read(crud::loadingOverlayPortProvider).state());
    auto deleting = partiesRepo().deleteParty(feedback, m_container, id, false);
    // No member is used after this wait, so the screen may go away while the delete runs.
    co_await deleting;
}

QCoro::Task<void> PartyListScreen::addParty()
{
    auto asking = branchPromptOnce(this, m_container, m_adding);
    const std::optional<bool> allowed = co_await asking;
    // The form opens only on a clear yes; an empty answer and a false one both end here without a
    // page.
    if (allowed && *allowed)
        navigation::pushPage(this, new AddParty(m_context));
}

} // namespace orvella::parties
