/*
 * Shows the staff users as a grid of cards, with adding, editing and deleting offered by the
 * current user's rights. Watches on the business record and on the user list both lead to
 * showState, which picks one page of the stack and, when there is a list to show, lets showCards
 * rebuild the cards. Adding and editing push the form on the navigator. Deleting runs as a
 * coroutine behind a question that stays open until the delete succeeds, then refreshes the list
 * provider, which feeds the cards again. One flag holds back repeated refreshes, another a second
 * delete while one is running.
 */
#include "users/ui/user_role_screen.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/l10n/s.h"
#include "core/navigation/navigator.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_service.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/flat_icon_button.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/style_kit.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/centred_page.h"
#include "core/widgets/overlay_dialog.h"
#include "core/widgets/permit_deny_widget.h"
#include "core/widgets/pull_to_refresh.h"
#include "users/logic/user_role_provider.h"
#include "users/logic/user_role_repo.h"
#include "users/ui/add_user_role_screen.h"
#include "users/ui/question_dialog.h"
#include "users/ui/users_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::users {

namespace {

// The values are page indices of m_area, from Loading at 0 to Grid at 4, so they must keep the
// order in which buildArea adds the pages.
enum Page { Loading, Failed, Denied, Empty, Grid };

constexpr int kColumns = 4;
constexpr char kCreateRefused[] = "You do not have permission to create Role.";

// One staff user: the name in bold on one line, "Role: <role>" under it, and the edit and
// delete buttons the user's rights allow.
class UserRoleCard final : public QFrame {
public:
    // The caller decides the rights; the card only leaves out the buttons that are not allowed.
    UserRoleCard(const StaffUser& user, bool canEdit, bool canDelete, QWidget* parent)
        : QFrame(parent)
    {
        const S& s = S::of(parent);
        ui::styleAsCard(this, QStringLiteral("userRoleCard"), Qt::white, 14);
        setMinimumHeight(84);
        auto* row = ui::row(this, {16, 12, 8, 12});
        auto* texts = ui::column(nullptr, 4);
        const QString nameText = user.name.value_or(QString());
        auto* name = ui::plainLabel(nameText, this);
        name->setObjectName(QStringLiteral("userRoleName"));
        // The label below may be cut short, so the tooltip carries the full name.
        name->setToolTip(nameText);
        ui::setTextLook(name, 15, 700, ui::role::kInk);
        // A plain label normally refuses to become narrower than its text; this lower minimum lets
        // the card shrink with its column.
        name->setMinimumWidth(40);
        // Shortened to a fixed 200 pixels, whatever the card's width. The text look is set before
        // this because the measuring uses the label's font.
        name->setText(name->fontMetrics().elidedText(nameText, Qt::ElideRight, 200));
        auto* role = ui::plainLabel(s.role() + QStringLiteral(": ") + user.role.value_or(QString()), this);
        role->setObjectName(QStringLiteral("userRoleRole"));
        role->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(ui::role::kMuted.name()));
        texts->addWidget(name);
        texts->addWidget(role);
        texts->addStretch(1);
        row->addLayout(texts, 1);
        auto* buttons = ui::row(nullptr, 2);
        if (canEdit) {
            edit = ui::flatIconButton(style::icon(style::Icon::Edit, ui::role::kPrimary),
                QStringLiteral("userRoleEdit"), this, 0, s.edit());
            buttons->addWidget(edit);
        }
        if (canDelete) {
            remove = ui::flatIconButton(style::icon(style::Icon::Delete, ui::role::kDanger),
                QStringLiteral("userRoleDelete"), this, 0, QStringLiteral("Delete"));
            buttons->addWidget(remove);
        }
        row->addLayout(buttons);
        row->setAlignment(buttons, Qt::AlignTop);
    }

    // Null when the matching right is missing, so the screen tests both before it connects them.
    QToolButton* edit = nullptr;
    QToolButton* remove = nullptr;
};

} // namespace

UserRoleScreen::UserRoleScreen(state::ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("userRoleScreen"));
    auto [body, column] = style::pageBody(QStringLiteral("userRoleBody"));
    column->addWidget(style::titleBar(style::Icon::Admin, s.roleAndPermission(), body));
    auto* content = ui::column(nullptr, {24, 16, 24, 8});
    content->addWidget(buildArea(), 1);
    column->addLayout(content, 1);

    const style::BottomBar bottom = style::bottomBar(QStringLiteral("userRoleBottomBar"), body);
    m_add = style::primaryButton(s.addUserRole(), bottom.widget);
    m_add->setObjectName(QStringLiteral("addUserRoleButton"));
    m_add->setIcon(style::icon(style::Icon::Plus, Qt::white));
    connect(m_add, &QPushButton::clicked, this, &UserRoleScreen::addUser);
    bottom.row->addWidget(m_add);
    column->addWidget(bottom.widget);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));

    // Needs m_scroll, which buildArea has set by now.
    auto* pull = new PullToRefresh(this, m_scroll);
    connect(pull, &PullToRefresh::pulled, this, &UserRoleScreen::refreshData);
    // The callbacks ignore the value they are given: showState reads both providers itself, so it
    // does not matter which of them changed or which arrived first.
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showState(); });
    m_usersWatch = m_container.watch(userRoleProvider, this, [this](const auto&) { showState(); });
    // Puts the screen in its right state at once, without relying on a first call from the
    // watches.
    showState();
}

UserRoleScreen::~UserRoleScreen() = default;

QWidget* UserRoleScreen::buildArea()
{
    const S& s = S::of(this);
    m_area = new QStackedWidget(this);
    m_area->setObjectName(QStringLiteral("userRoleArea"));

    m_area->addWidget(centredPage(style::busyBar(nullptr), QStringLiteral("userRoleLoading"), m_area));

    auto* failed = new QWidget;
    auto* failedColumn = new QVBoxLayout(failed);
    m_errorText = style::errorText(QStringLiteral("userRoleErrorText"), failed);
    failedColumn->addWidget(m_errorText);
    auto* retry = style::secondaryButton(s.retry(), failed);
    retry->setObjectName(QStringLiteral("userRoleRetry"));
    connect(retry, &QPushButton::clicked, this, &UserRoleScreen::refreshData);
    failedColumn->addWidget(retry, 0, Qt::AlignHCenter);
    m_area->addWidget(centredPage(failed, QStringLiteral("userRoleError"), m_area));

    m_area->addWidget(centredPage(new PermitDenyWidget, QStringLiteral("userRoleDenied"), m_area));

    auto* empty = ui::plainLabel(s.noRoleFound(), nullptr);
    empty->setObjectName(QStringLiteral("userRoleEmptyText"));
    empty->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(ui::role::kMuted.name()));
    m_area->addWidget(centredPage(empty, QStringLiteral("userRoleEmpty"), m_area));

    m_scroll = ui::scrollArea(m_area, QStringLiteral("userRoleGrid"));
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_gridHolder = new QWidget(m_scroll);
    m_gridHolder->setObjectName(QStringLiteral("userRoleGridHolder"));
    // The id selector limits the transparent background to the holder; a rule without it would
    // also reach the cards inside.
    m_gridHolder->setStyleSheet(QStringLiteral("#userRoleGridHolder { background: transparent; }"));
    auto* holderColumn = ui::column(m_gridHolder, {0, 0, 4, 12});
    m_grid = ui::grid(nullptr, 14);
    // Equal stretch keeps all columns alike even when some are empty: with a single user the card
    // takes about a quarter of the width, not all of it.
    for (int c = 0; c < kColumns; ++c)
        m_grid->setColumnStretch(c, 1);
    holderColumn->addLayout(m_grid);
    // Keeps a few rows at the top instead of spreading them over the height.
    holderColumn->addStretch(1);
    m_scroll->setWidget(m_gridHolder);
    m_area->addWidget(m_scroll);
    return m_area;
}

// Builds the service anew on each call and stores nothing, so the answer follows the container's
// present state.
bool UserRoleScreen::can(const char* key) const
{
    return PermissionService(m_container).hasPermission(QString::fromLatin1(key));
}

// The order of the tests decides the page: first whether the business record is still on its way,
// then the read right, then the state of the user list. A record that failed without a value is
// not treated as loading; it goes on to the rights test.
void UserRoleScreen::showState()
{
    // The rights come with the business record; they are asked again on every build.
    const auto business = m_container.read(businessInfoProvider);
    // Set before any return below, so the button is right on every page: hidden until the record
    // has a value, and after that shown only with the create right.
    m_add->setVisible(business.hasValue() && can("roles.create"));
    if (!business.hasValue() && !business.hasError()) {
        m_area->setCurrentIndex(Loading);
        return;
    }
    // Tested ahead of the list, so a user without the right sees the denied page even when the
    // list is loading or has failed.
    if (!can("roles.read")) {
        m_area->setCurrentIndex(Denied);
        return;
    }
    const auto users = m_container.read(userRoleProvider);
    if (users.hasError() && !users.hasValue()) {
        m_errorText->setText(crud::errorText(users.exception()));
        m_area->setCurrentIndex(Failed);
        return;
    }
    if (!users.hasValue()) {
        m_area->setCurrentIndex(Loading);
        return;
    }
    // Reached when an error comes together with an earlier list. The error page wins, so old cards
    // are not shown as if they were current.
    if (users.hasError()) {
        m_errorText->setText(crud::errorText(users.exception()));
        m_area->setCurrentIndex(Failed);
        return;
    }
    showCards(*users.value());
}

// Rebuilds every card from scratch on each call; nothing is kept or compared from the previous
// list.
void UserRoleScreen::showCards(const QList<StaffUser>& users)
{
    // takeAt hands the layout item to the caller, which must delete it; the card in it is a
    // separate object owned by the holder.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater waits for the event loop, so the old card is hidden now or it would show
            // among the new ones. The delay also protects a card whose own click may have led to
            // this rebuild.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    if (users.isEmpty()) {
        m_area->setCurrentIndex(Empty);
        return;
    }
    // Asked once for the whole list, so all cards of one build offer the same actions.
    const bool canEdit = can("roles.update");
    const bool canDelete = can("roles.delete");
    for (qsizetype i = 0; i < users.size(); ++i) {
        // A copy, since the button callbacks keep it and may run long after the list passed in has
        // gone.
        const StaffUser user = users.at(i);
        auto* card = new UserRoleCard(user, canEdit, canDelete, m_gridHolder);
        if (card->edit)
            connect(card->edit, &QToolButton::clicked, this, [this, user] { openForm(user); });
        if (card->remove)
            connect(card->remove, &QToolButton::clicked, this, [this, user] { askDelete(user); });
        // Fills row by row: with four columns, index 5 goes to row 1, column 1.
        m_grid->addWidget(card, int(i / kColumns), int(i % kColumns));
    }
    m_area->setCurrentIndex(Grid);
}

// Serves both the pull and the Retry button. The guard is a matter of time, not of completion:
// calls within kRefreshGuardMs of the last accepted one are dropped, whether or not the list has
// arrived.
void UserRoleScreen::refreshData()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    // The list shown stays until the new one arrives.
    m_container.refresh(userRoleProvider);
    // With the screen as context the timer's callback is dropped if the screen is destroyed first.
    QTimer::singleShot(kRefreshGuardMs, this, [this] { m_refreshing = false; });
}

void UserRoleScreen::addUser()
{
    // Asked once more when pressed.
    if (!can("roles.create")) {
        // The button may still be in view from an earlier state when the right has gone, so the
        // refusal is told to the user.
        ui::TolvaneCustomSnackBar::show(this, false, QString::fromLatin1(kCreateRefused));
        return;
    }
    openForm(std::nullopt);
}

// Without a user the form is opened for adding, with one for editing. If no navigator holds the
// screen, nothing happens.
void UserRoleScreen::openForm(const std::optional<StaffUser>& user)
{
    if (auto* navigator = navigation::Navigator::of(this)) [[maybe_unused]]
        auto pushed = navigator->push(new AddUserRoleScreen(m_container, user));
}

// Shows the card itself instead of using QuestionDialog::ask, because here a "yes" must start the
// delete without ending the dialog. Nothing ties the answered signal to closing; the dialog ends
// through done, here for "no" and in deleteFrom after success.
void UserRoleScreen::askDelete(const StaffUser& user)
{
    const S& s = S::of(this);
    Question question;
    question.name = QStringLiteral("userRoleDelete");
    question.icon = style::Icon::Delete;
    question.text = s.areYouSureWantToDeleteThisRole();
    question.cancel = s.cancel();
    question.confirm = s.delete_();
    question.accent = ui::role::kDanger;
    question.barrierDismissible = false;
    // Only its buttons (and Escape) close it; a refused delete leaves it open to try again.
    QPointer<OverlayDialog> dialog(new OverlayDialog(this, false));
    auto* questionCard = new QuestionDialog(question);
    QPointer<QWidget> content(questionCard);
    dialog->setContent(questionCard);
    dialog->open();
    // Only the id is taken along, as a copy, because the user passed in by reference may be gone
    // when the answer comes.
    const QString id = user.idText();
    connect(questionCard, &QuestionDialog::answered, this, [this, dialog, content, id](bool yes) {
        if (!yes) {
            if (dialog)
                dialog->done(false);
            return;
        }
        deleteFrom(dialog, content, id);
    });
}

// All parameters are by value, as the coroutine outlives the call that started it. The QPointers
// turn null if the dialog or its card is destroyed during the wait.
QCoro::Task<void> UserRoleScreen::deleteFrom(
    QPointer<OverlayDialog> dialog, QPointer<QWidget> content, QString id)
{
    // A second "yes" while a delete is running is dropped, so one question cannot send two
    // requests.
    if (m_deleting)
        co_return;
    m_deleting = true;
    // Blocks the buttons and the card's Return key until the answer is in.
    if (content)
        content->setEnabled(false);
    // The screen can be closed during the wait. Until self has been tested after the co_await,
    // only locals may be used, which is why the container's address is copied here too.
    QPointer<UserRoleScreen> self(this);
    state::ProviderContainer* container = &m_container;
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(*container));
    auto deleting = UserRoleRepo().deleteUser(feedback, *container, id);
    const bool deleted = co_await deleting;
    // Done before the test of self, so the list is brought up to date even when this screen has
    // gone. The container must therefore outlive the running delete. This call does not pass
    // through the guard in refreshData.
    if (deleted)
        container->refresh(userRoleProvider);
    // Makes the card usable again, so that after a refusal the user can press "yes" once more or
    // cancel.
    if (content)
        content->setEnabled(true);
    if (!self)
        co_return;
    // Cleared on success and refusal alike, or no further delete could start from this screen.
    m_deleting = false;
    if (!deleted)
        co_return;
    ui::TolvaneCustomSnackBar::show(this, true, S::of(this).deletedSuccessFully());
    // The dialog may have been closed during the wait, in which case there is nothing left to end.
    if (dialog)
        dialog->done(true);
}

} // namespace orvella::users
