/*
 * Shows the branches as cards and carries out what the cards ask for. Watches on the branch list
 * and the business information both lead to showState, which picks one of four pages and, once
 * both have values, stores the branches and the current id for showCards to filter and build from.
 * A new search query goes to showCards directly, without another read. Card signals end in
 * handleMenuAction; its delete and switch coroutines share m_busy, so one excludes the other, and
 * they check a QPointer after waiting because the list may have gone.
 */
#include "users/ui/branch_list_widget.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/push_page.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/state/provider_container.h"
#include "core/ui/flat_icon_button.h"
#include "core/ui/layout_kit.h"
#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/denied_page.h"
#include "core/widgets/empty_widget.h"
#include "core/widgets/pull_to_refresh.h"
#include "core/l10n/s.h"
#include "users/logic/branch_list_provider.h"
#include "users/logic/branch_repo.h"
#include "users/ui/add_and_edit_branch.h"
#include "users/ui/branch_card.h"
#include "users/ui/branch_details_sheet.h"
#include "users/ui/branch_list_screen.h"
#include "users/ui/question_dialog.h"
#include "users/ui/users_style.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::users {

namespace {

// The values are page indexes in m_area, so buildArea must add the pages in this order; Failed,
// for example, is the second page, index 1.
enum Page { Loading, Failed, Denied, Content };

constexpr char kDeleteQuestion[] = "Are you sure you want to delete this branch?";
constexpr char kUndo[] = "Undo";

// Moves from the search field to the first card with Down.
class SearchKeys final : public QObject {
public:
    SearchKeys(QObject* parent, std::function<void()> down)
        : QObject(parent)
        , m_down(std::move(down))
    {
    }

protected:
    // Returning true keeps Down from the field itself; every other event passes through unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
            m_down();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_down;
};

} // namespace

BranchListWidget::BranchListWidget(state::ProviderContainer& container, Options options, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("branchListWidget"));
    auto* layout = ui::column(this, {0, 0, 0, 0});
    // The area comes first: the pull gesture needs m_scroll, and showState writes to the pages
    // built here.
    layout->addWidget(buildArea());

    auto* pull = new PullToRefresh(this, m_scroll);
    connect(pull, &PullToRefresh::pulled, this, &BranchListWidget::refresh);
    m_branchWatch = m_container.watch(branchListProvider, this, [this](const auto&) { showState(); });
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showState(); });
    // Called once by hand so the right page shows without waiting for a provider to change.
    showState();
}

BranchListWidget::~BranchListWidget()
{
    // The Undo snack bar belongs to this list: it ends with it, so its action never runs
    // for a list that has gone.
    if (m_snackHost && m_undoSnackBar)
        m_snackHost->dismiss(m_undoSnackBar);
}

QWidget* BranchListWidget::buildArea()
{
    const S& s = S::of(this);
    m_area = new QStackedWidget(this);
    m_area->setObjectName(QStringLiteral("branchListArea"));

    m_area->addWidget(ui::loadingPage(QStringLiteral("branchListLoading"), m_area));

    auto* failed = new QWidget(m_area);
    failed->setObjectName(QStringLiteral("branchListError"));
    auto* failedColumn = new QVBoxLayout(failed);
    failedColumn->addStretch(1);
    m_errorText = style::errorText(QStringLiteral("branchListErrorText"), failed);
    failedColumn->addWidget(m_errorText);
    auto* retry = style::secondaryButton(s.retry(), failed);
    retry->setObjectName(QStringLiteral("branchListRetry"));
    connect(retry, &QPushButton::clicked, this, &BranchListWidget::refresh);
    failedColumn->addWidget(retry, 0, Qt::AlignHCenter);
    failedColumn->addStretch(1);
    m_area->addWidget(failed);

    m_area->addWidget(deniedPage(QStringLiteral("branchListDenied"), m_area));

    // The whole content scrolls as one column, also when it is short (so it can be pulled).
    m_scroll = ui::scrollArea(m_area, QStringLiteral("branchListContent"));
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* holder = new QWidget(m_scroll);
    holder->setObjectName(QStringLiteral("branchListHolder"));
    holder->setStyleSheet(QStringLiteral("#branchListHolder { background: transparent; }"));
    auto* column = ui::column(holder, {2, 2, 6, 12}, 12);

    // The field comes from the owner and is optional. Taking it into the holder makes it scroll
    // with the cards and be destroyed with them. Without a field there is no clear button either,
    // hence the test of m_clear in showCards.
    if (QLineEdit* field = m_options.searchController) {
        field->setParent(holder);
        field->setObjectName(QStringLiteral("branchSearchField"));
        field->setPlaceholderText(s.search());
        field->addAction(style::icon(style::Icon::Search, ui::role::kMuted), QLineEdit::LeadingPosition);
        field->setMinimumHeight(42);
        field->setStyleSheet(
            QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 12px;"
                           " padding: 0 8px; font-size: 14px; }"
                           "QLineEdit:focus { border: 1.5px solid %2; }")
                .arg(ui::role::kBorder.name(), ui::role::kPrimary.name()));
        m_clear = ui::flatIconButton(style::icon(style::Icon::Close, ui::role::kMuted),
            QStringLiteral("branchSearchClear"), field, 16, QStringLiteral("Clear"));
        // The layout sits inside the line edit itself, and the stretch pushes the clear button to
        // its right end.
        auto* fieldRow = ui::row(field, {0, 0, 8, 0});
        fieldRow->addStretch(1);
        fieldRow->addWidget(m_clear);
        // The list does not filter by itself here: the owner gets the raw text and has to answer
        // with setSearchQuery.
        connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (m_options.onSearchChanged)
                m_options.onSearchChanged(text);
        });
        connect(m_clear, &QToolButton::clicked, this, [this, field] {
            field->clear();
            // When there was text, clear() has already reported the empty one through textChanged;
            // a repeat of the same query stops at the comparison in setSearchQuery.
            if (m_options.onSearchChanged)
                m_options.onSearchChanged(QString());
        });
        // The field owns the filter, so both end together.
        field->installEventFilter(new SearchKeys(field, [this] { focusCard(0); }));
        column->addWidget(field);
    }

    m_cardsHolder = new QWidget(holder);
    m_cardsHolder->setObjectName(QStringLiteral("branchCards"));
    m_cardsColumn = ui::column(m_cardsHolder, {0, 0, 0, 0}, 10);
    column->addWidget(m_cardsHolder);

    m_empty = new QWidget(holder);
    m_empty->setObjectName(QStringLiteral("branchListEmpty"));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addWidget(new EmptyWidget(s.noBrunchFound(), m_empty), 0, Qt::AlignHCenter);
    column->addWidget(m_empty);
    column->addStretch(1);
    m_scroll->setWidget(holder);
    m_area->addWidget(m_scroll);
    return m_area;
}

void BranchListWidget::setSearchQuery(const QString& query)
{
    // An equal query keeps the cards as they are. With BranchListScreen, typing a space after
    // "main" is trimmed back to "main" and rebuilds nothing.
    if (query == m_options.searchQuery)
        return;
    m_options.searchQuery = query;
    showCards();
}

QList<BranchCard*> BranchListWidget::cards() const
{
    // Children come in the order they were added, which is the order of m_shown, so an index means
    // the same in both. Cards dropped by showCards have lost this parent and are not found.
    return m_cardsHolder->findChildren<BranchCard*>(QString(), Qt::FindDirectChildrenOnly);
}

void BranchListWidget::refresh()
{
    // The pull does not wait for the new values; the cards shown stay until they arrive.
    m_container.refresh(branchListProvider);
    // The current branch id comes from this provider, so the mark on the current card is renewed
    // too.
    m_container.refresh(businessInfoProvider);
}

void BranchListWidget::showState()
{
    // While this is false showCards stops early, so typing behind the loading, error or denied
    // page does not build cards from an older read.
    m_ready = false;
    // A read that failed, or has not answered yet, stands in place of the list.
    auto notReady = [this](const auto& value) {
        // The error is tested first: a state that holds both an error and a value shows the error
        // page.
        if (value.hasError()) {
            m_errorText->setText(crud::errorText(value.exception()));
            m_area->setCurrentIndex(Failed);
            return true;
        }
        if (!value.hasValue()) {
            m_area->setCurrentIndex(Loading);
            return true;
        }
        return false;
    };
    // The branches are judged before the business information; if both failed, the text shown is
    // that of the branches.
    const auto branches = m_container.read(branchListProvider);
    if (notReady(branches))
        return;
    const auto business = m_container.read(businessInfoProvider);
    if (notReady(business))
        return;
    // The right is checked only when the owner asks for it, and only after both reads have
    // answered.
    if (m_options.requiresReadRight
        && !PermissionService(m_container).hasPermission(QStringLiteral("branches.read"))) {
        m_area->setCurrentIndex(Denied);
        return;
    }
    m_branches = branches.value()->branches();
    // Reset first, so that a record without data or user does not leave an earlier id marking a
    // card as current.
    m_currentId.reset();
    const BusinessInformationModel& record = *business.value();
    if (record.data && record.data->user)
        m_currentId = record.data->user->activeBranchId;
    // Must come before showCards, which does nothing until it is set.
    m_ready = true;
    m_area->setCurrentIndex(Content);
    showCards();
}

void BranchListWidget::showCards()
{
    // Done before the readiness test, so the clear button follows the query even when no cards can
    // be built.
    if (m_clear)
        m_clear->setVisible(!m_options.searchQuery.isEmpty());
    if (!m_ready)
        return;
    // The card that has the focus keeps it across the rebuild.
    std::optional<JsonNumber> focusedId;
    bool hadFocus = false;
    for (BranchCard* card : cards()) {
        // Focus has to be read before hide(), because a hidden widget loses it.
        if (card->hasFocus()) {
            focusedId = card->branch().id;
            hadFocus = true;
        }
        card->hide();
        // Deletion waits for the event loop, so a card still inside one of its own handlers is not
        // destroyed under it. Dropping the parent takes it out of cards() at once, so focusCard
        // below counts only the new cards.
        card->deleteLater();
        card->setParent(nullptr);
    }
    m_shown = filterBranches(m_branches, m_options.searchQuery);
    const S& s = S::of(this);
    const BranchCard::Texts texts { s.currents(), s.view(), s.edit(), s.delete_() };
    const PermissionService rights(m_container);
    // Viewing needs no extra right. The rights are read again at each rebuild and give every card
    // the same entries.
    QStringList entries { QStringLiteral("view") };
    if (rights.hasPermission(QStringLiteral("branches.update")))
        entries.append(QStringLiteral("edit"));
    if (rights.hasPermission(QStringLiteral("branches.delete")))
        entries.append(QStringLiteral("delete"));
    int focusIndex = -1;
    // Each handler holds its own copy of the branch, so it does not depend on m_shown being
    // replaced later. The index i stays right for as long as the card is shown, since all cards
    // are replaced together. For the third card i is 2, and Up sends -1, which focuses index 1.
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        const BranchData& branch = m_shown.at(i);
        auto* card = new BranchCard(branch, branch.isBranch(m_currentId), entries, texts, m_cardsHolder);
        connect(card, &BranchCard::tapped, this, [this, branch] { tap(branch); });
        connect(card, &BranchCard::menuAction, this,
            [this, branch](const QString& action) { handleMenuAction(action, branch); });
        connect(card, &BranchCard::moveRequested, this, [this, i](int step) { focusCard(int(i) + step); });
        m_cardsColumn->addWidget(card);
        if (hadFocus && branch.id == focusedId)
            focusIndex = int(i);
    }
    m_empty->setVisible(m_shown.isEmpty());
    // If the search has filtered out the card that had the focus, the index is still -1 and no
    // card is focused in its place.
    if (focusIndex >= 0)
        focusCard(focusIndex);
}

void BranchListWidget::focusCard(int index)
{
    const QList<BranchCard*> shown = cards();
    // Up on the first card gives 0 - 1 = -1 and leads back to the search field.
    if (index < 0) {
        if (m_options.searchController)
            m_options.searchController->setFocus();
        return;
    }
    // Past the end nothing moves: with three cards, Down on the last asks for 3 and the focus
    // stays. With no cards, Down in the search field asks for 0 and the field keeps it.
    if (index >= shown.size())
        return;
    shown.at(index)->setFocus();
    m_scroll->ensureWidgetVisible(shown.at(index));
}

void BranchListWidget::tap(const BranchData& branch)
{
    // "exit" and "login" are not menu entries; they arise only here, from a tap on the current
    // card or on another one.
    handleMenuAction(branch.isBranch(m_currentId) ? QStringLiteral("exit") : QStringLiteral("login"), branch);
}

void BranchListWidget::openPage(QWidget* page)
{
    // An owner that sets this option receives the page and takes over showing it.
    if (m_options.openPage) {
        m_options.openPage(page);
        return;
    }
    navigation::pushPage(this, page);
}

// Both parameters are taken by value because the coroutine can outlive the signal call that
// started it; references could dangle after the first wait.
QCoro::Task<void> BranchListWidget::handleMenuAction(QString action, BranchData branch)
{
    if (action == u"view") {
        BranchDetailsSheet::open(this, branch);
    } else if (action == u"edit") {
        openPage(new AddAndEditBranch(m_container, branch));
    } else if (action == u"delete") {
        auto deleting = deleteBranch(std::move(branch));
        co_await deleting;
    } else if (action == u"login" || action == u"exit") {
        auto changing = changeBranch(std::move(branch), action == u"login");
        co_await changing;
    }
}

QCoro::Task<void> BranchListWidget::deleteBranch(BranchData branch)
{
    // A second delete, switch or exit is dropped, not queued, while one is being asked about or is
    // running.
    if (m_busy)
        co_return;
    m_busy = true;
    QPointer<BranchListWidget> self(this);
    const S& s = S::of(this);
    Question question;
    question.name = QStringLiteral("branchDelete");
    question.icon = style::Icon::Delete;
    question.text = QString::fromLatin1(kDeleteQuestion);
    question.cancel = s.cancel();
    question.confirm = s.delete_();
    question.accent = ui::role::kDanger;
    auto answer = agreed(QuestionDialog::ask(this, question));
    // No clean-up is needed here: agreed has already released m_busy after a refusal, and if the
    // list has gone there is nothing left to release.
    if (!co_await answer)
        co_return;
    // A local pointer, because m_container can no longer be reached through this once the list is
    // destroyed.
    state::ProviderContainer* container = &m_container;
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(*container));
    auto deleting = BranchRepo().deleteUser(feedback, *container, branch.idText());
    const bool deleted = co_await deleting;
    // Comes before the check of self: the provider is shared, so it has to be read again even when
    // this list has gone.
    if (deleted)
        container->refresh(branchListProvider);
    if (!self)
        co_return;
    m_busy = false;
    if (!deleted)
        co_return;
    // Kept in a member so that the destructor can find the host again and dismiss the bar.
    m_snackHost = ui::SnackBarHost::of(this);
    if (!m_snackHost)
        co_return;
    // It lasts until dismissed or Undo is pressed, and ends with this list. Undo never closes
    // a page: the list stays where it is.
    QPointer<BranchListWidget> guard(this);
    // The handler keeps a copy of the deleted branch, which undoDelete needs to create it again.
    m_undoSnackBar = m_snackHost->show(true, s.deletedSuccessFully(),
        { QString::fromLatin1(kUndo),
            [guard, branch] {
                if (guard)
                    guard->undoDelete(branch);
            } },
        std::nullopt);
}

// Waits for the answer and settles m_busy for both callers. A refusal releases it; a yes leaves it
// set for the request that follows, and the caller must release it afterwards. If the list went
// while the question was open, the answer counts as no and no member is touched.
QCoro::Task<bool> BranchListWidget::agreed(QCoro::Task<bool> asking)
{
    QPointer<BranchListWidget> self(this);
    const bool yes = co_await asking;
    if (!self)
        co_return false;
    if (!yes)
        m_busy = false;
    co_return yes;
}

void BranchListWidget::undoDelete(const BranchData& branch)
{
    // Zero means no bar to the destructor, which then has nothing to dismiss.
    m_undoSnackBar = 0;
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
    BranchRepo::CreateOptions options;
    options.busy = QStringLiteral("Undoing...");
    options.closeOnSuccess = false;
    // Undo is a new create request with the fields of the deleted branch. Nothing here depends on
    // its result, so the task is not awaited.
    [[maybe_unused]] auto creating
        = BranchRepo().createBranch(feedback, m_container, BranchFields::of(branch), options);
}

QCoro::Task<void> BranchListWidget::changeBranch(BranchData branch, bool switching)
{
    if (m_busy)
        co_return;
    m_busy = true;
    QPointer<BranchListWidget> self(this);
    auto answer = agreed(BranchListScreen::switchDialog(this, switching));
    if (!co_await answer)
        co_return;
    // The container outlives the list; the list may go while the request runs.
    state::ProviderContainer* container = &m_container;
    crud::LoadingOverlayPort* overlay = crud::loadingOverlay(*container);
    auto feedback = crud::PageWriteFeedback::make(this, overlay);
    const BranchRepo repo;
    auto changing = switching ? repo.switchBranch(feedback, *container, branch.idText())
                              : repo.exitBranch(feedback, *container, branch.idText());
    const bool changed = co_await changing;
    // After a failure nothing is read again and onBranchChanged is not called, so the page stays;
    // m_busy is released only if the list still exists.
    if (!changed) {
        if (self)
            m_busy = false;
        co_return;
    }
    // The user now works in another branch (or in none): every list of branch data is read
    // again for it.
    refreshAfterBranchChange(*container);
    // The overlay comes from the container, so the notice appears even when the list has gone. A
    // branch without a name gives "Switched to Branch".
    if (overlay)
        overlay->showOverlayNotice(true,
            switching ? QStringLiteral("Switched to ") + branch.name.value_or(QStringLiteral("Branch"))
                      : QStringLiteral("Exited branch successfully"));
    if (!self)
        co_return;
    // Released before the callback, which comes last because the owner may close the page that
    // holds this list.
    m_busy = false;
    if (m_options.onBranchChanged)
        m_options.onBranchChanged();
}

} // namespace orvella::users
