/*
 * Runs the staff form, which adds a user or edits one together with a matrix of permissions. Two
 * watched providers drive what is visible: the business information picks the loading, error or
 * form page and decides whether a branch is asked for, and the branch list fills the selector.
 * Ticks change m_matrix first, and showMatrix() then redraws the grid from it, so the matrix and
 * not the grid holds the truth. save() needs the form page and three valid fields, gathers inputs,
 * branch and matrix into one record and awaits the repository.
 */
#include "users/ui/add_user_role_screen.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/session/business_info_provider.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/endless_bar.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/style_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/l10n/s.h"
#include "core/widgets/saving_mark.h"
#include "core/widgets/validate_each.h"
#include "users/logic/branch_list_provider.h"
#include "users/logic/user_role_repo.h"
#include "users/ui/permission_grid.h"
#include "users/ui/users_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvella::users {

namespace {

// The values are stack indexes and must match the order in which the constructor adds the pages to
// m_area.
enum Page { Loading, Failed, Form };
// The same rule for m_branchStack, filled in buildForm(): bar, error text, selector.
enum BranchPage { BranchLoading, BranchFailed, BranchChoice };

constexpr char kNameEmpty[] = "Name cannot be empty";
constexpr char kUnnamed[] = "Unnamed";

// The signed-in user works in no branch (or the record has no user): the form asks for one.
bool asksForBranch(const BusinessInformationModel& record)
{
    if (!record.data || !record.data->user)
        return true;
    const User& user = *record.data->user;
    // Either one is enough: a user with an active branch id but no branch object is not asked.
    return !user.activeBranchId && !user.activeBranch;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = ui::plainLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 600; padding-left: 8px;")
                             .arg(ui::role::kInk.name()));
    return label;
}

} // namespace

// m_matrix is built from the member m_user, because the parameter has been moved from by then.
// This relies on m_user being declared before m_matrix in the class.
AddUserRoleScreen::AddUserRoleScreen(
    state::ProviderContainer& container, std::optional<StaffUser> user, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_user(std::move(user))
    , m_matrix(m_user)
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("addUserRoleScreen"));
    auto [body, column] = style::pageBody(QStringLiteral("addUserRoleBody"));
    column->addWidget(style::titleBar(style::Icon::Admin, isEdit() ? s.updateRole() : s.addRole(), body));

    m_area = new QStackedWidget(body);
    m_area->setObjectName(QStringLiteral("addUserRoleArea"));
    m_area->addWidget(ui::loadingPage(QStringLiteral("addUserRoleLoading"), m_area));
    m_errorText = style::errorText(QStringLiteral("addUserRoleError"), m_area);
    m_area->addWidget(m_errorText);
    // The whole form scrolls; the matrix rows do not scroll by themselves.
    auto* scroll = ui::scrollArea(m_area, QStringLiteral("addUserRoleForm"));
    // buildForm() creates the inputs, the grid and the branch widgets that the rest of the
    // constructor fills, so it has to run before showMatrix() and showState().
    scroll->setWidget(buildForm());
    m_area->addWidget(scroll);
    column->addWidget(m_area, 1);

    const style::BottomBar bottom = style::bottomBar(QStringLiteral("addUserRoleBottomBar"), body);
    m_save = style::primaryButton(isEdit() ? s.update() : s.create(), bottom.widget);
    m_save->setObjectName(QStringLiteral("userRoleSaveButton"));
    m_save->setMinimumWidth(140);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    bottom.row->addWidget(m_save);
    column->addWidget(bottom.widget);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));

    // The password field stays empty in an edit; only name and e-mail are filled in.
    if (m_user) {
        m_name->setText(m_user->name.value_or(QString()));
        m_email->setText(m_user->email.value_or(QString()));
    }
    showMatrix();
    // The callbacks ignore the value they are given and read the provider again, which is why
    // showState() and showBranches() can also be called directly.
    m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { showState(); });
    m_branchWatch = m_container.watch(branchListProvider, this, [this](const auto&) { showBranches(); });
    // Picks the first page now instead of waiting for a provider to change.
    showState();
}

AddUserRoleScreen::~AddUserRoleScreen() = default;

QWidget* AddUserRoleScreen::buildForm()
{
    const S& s = S::of(this);
    // Made without a parent; the scroll area takes ownership in setWidget().
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("addUserRoleFormPage"));
    form->setStyleSheet(
        QStringLiteral("#addUserRoleFormPage { background: %1; }").arg(ui::role::kSurface.name()));
    auto* column = ui::column(form, {24, 20, 24, 24}, 14);

    auto* fields = ui::row(nullptr, 16);

    m_branchBox = new QWidget(form);
    auto* branchColumn = ui::column(m_branchBox, {0, 0, 0, 0}, 4);
    branchColumn->addWidget(caption(s.branch(), m_branchBox));
    m_branchStack = new QStackedWidget(m_branchBox);
    QProgressBar* branchLoading = ui::endlessBar(m_branchStack, QStringLiteral("userBranchLoading"));
    branchLoading->setFixedHeight(4);
    m_branchStack->addWidget(branchLoading);
    m_branchError = ui::plainLabel(QString(), m_branchStack);
    m_branchError->setObjectName(QStringLiteral("userBranchError"));
    m_branchError->setWordWrap(true);
    m_branchError->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kDanger.name()));
    m_branchStack->addWidget(m_branchError);
    m_branchSelector = new QComboBox(m_branchStack);
    m_branchSelector->setObjectName(QStringLiteral("userBranchSelector"));
    m_branchSelector->setMinimumHeight(44);
    m_branchSelector->setStyleSheet(
        QStringLiteral("QComboBox { background: white; border: 1px solid %1; border-radius: 22px;"
                       " padding: 0 14px; font-size: 14px; }"
                       "QComboBox::drop-down { border: none; width: 30px; }")
            .arg(ui::role::kBorder.name()));
    // activated comes only from a choice by the user, not from clear() or setCurrentIndex(), so
    // rebuilding the list in showBranches() cannot overwrite the choice through this handler.
    connect(m_branchSelector, &QComboBox::activated, this, [this](int index) {
        // Entry 0 is the heading and means no branch, so entry n stands for m_branches[n - 1]:
        // with three branches, entry 3 picks at(2).
        if (index <= 0 || index > m_branches.size())
            m_selectedBranch.reset();
        else
            m_selectedBranch = m_branches.at(index - 1);
    });
    m_branchStack->addWidget(m_branchSelector);
    m_branchStack->setMinimumHeight(44);
    branchColumn->addWidget(m_branchStack);
    branchColumn->addStretch(1);
    fields->addWidget(m_branchBox, 1);

    TextFieldOptions name;
    name.label = s.name();
    name.hint = s.enterUserName();
    name.validator
        = [](const QString& text) { return text.isEmpty() ? QString::fromLatin1(kNameEmpty) : QString(); };
    m_name = new PosModernTextField(name, form);
    m_name->setObjectName(QStringLiteral("userNameField"));
    fields->addWidget(m_name, 1, Qt::AlignTop);

    TextFieldOptions email;
    email.label = s.email();
    email.hint = s.enterYourEmailAddress();
    // Only an "@" is looked for: "a@b" passes, "ab" does not. The lambda runs long after s has
    // gone out of scope, so it asks S::current() for its texts.
    email.validator = [](const QString& text) {
        if (text.isEmpty())
            return S::current().emailCannotBeEmpty();
        if (!text.contains(u'@'))
            return S::current().pleaseEnterAValidEmail();
        return QString();
    };
    m_email = new PosModernTextField(email, form);
    m_email->setObjectName(QStringLiteral("userEmailField"));
    fields->addWidget(m_email, 1, Qt::AlignTop);

    m_eye = new QToolButton;
    m_eye->setObjectName(QStringLiteral("userPasswordEye"));
    m_eye->setAutoRaise(true);
    m_eye->setCursor(Qt::PointingHandCursor);
    m_eye->setIconSize(QSize(18, 18));
    TextFieldOptions password;
    password.label = s.password();
    password.hint = s.enterYourPassword();
    password.obscureText = true;
    password.suffix = m_eye;
    // Copied so that the validator captures a plain value and not the form.
    const bool edit = isEdit();
    password.validator = [edit](const QString& text) {
        // An edit keeps the password when the field is left empty: nothing to check.
        if (edit)
            return QString();
        if (text.isEmpty())
            return S::current().passwordCannotBeEmpty();
        // Three characters are refused, four pass.
        if (text.size() < 4)
            return S::current().pleaseEnterABiggerPassword();
        return QString();
    };
    m_password = new PosModernTextField(password, form);
    m_password->setObjectName(QStringLiteral("userPasswordField"));
    fields->addWidget(m_password, 1, Qt::AlignTop);
    // Derives icon, tooltip and echo mode from m_passwordHidden alone, so the three cannot
    // disagree. The icon shows the present state, the tooltip what a click will do. It reaches
    // into m_password, so it may run only once that field exists.
    const auto showEye = [this] {
        m_eye->setIcon(
            style::icon(m_passwordHidden ? style::Icon::EyeOff : style::Icon::Eye, ui::role::kMuted));
        m_eye->setToolTip(
            m_passwordHidden ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
        m_password->lineEdit()->setEchoMode(m_passwordHidden ? QLineEdit::Password : QLineEdit::Normal);
    };
    connect(m_eye, &QToolButton::clicked, this, [this, showEye] {
        m_passwordHidden = !m_passwordHidden;
        showEye();
    });
    showEye();
    column->addLayout(fields);

    auto* selectRow = ui::row(nullptr, 4);
    selectRow->addStretch(1);
    m_selectAllBox = new QCheckBox(form);
    m_selectAllBox->setObjectName(QStringLiteral("selectAllBox"));
    // The box has no text of its own, as the words sit on the button beside it; this name gives
    // them to screen readers.
    m_selectAllBox->setAccessibleName(s.selectAll());
    // The box takes its new state; the text flips the flag.
    connect(m_selectAllBox, &QCheckBox::clicked, this, [this](bool ticked) { setSelectAll(ticked); });
    auto* selectText = new QPushButton(s.selectAll(), form);
    selectText->setObjectName(QStringLiteral("selectAllText"));
    selectText->setFlat(true);
    selectText->setCursor(Qt::PointingHandCursor);
    // The border is removed, so the underline is what marks the keyboard focus.
    selectText->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; font-size: 14px; font-weight: 600; border: none;"
                       " padding: 4px 6px; }"
                       "QPushButton:focus { text-decoration: underline; }")
            .arg(ui::role::kInk.name()));
    // Flips the flag and not the box; showMatrix() then brings the box into line.
    connect(selectText, &QPushButton::clicked, this, [this] { setSelectAll(!m_selectAll); });
    selectRow->addWidget(m_selectAllBox);
    selectRow->addWidget(selectText);
    column->addLayout(selectRow);

    auto* card = new QWidget(form);
    ui::styleAsCard(card, QStringLiteral("permissionCard"), Qt::white, 14);
    auto* cardColumn = ui::column(card, {0, 0, 0, 0});
    m_grid = new PermissionGrid(card);
    // The tick goes into the matrix, and the whole grid is drawn again from there.
    connect(m_grid, &PermissionGrid::toggled, this, [this](const QString& module, int action, bool ticked) {
        m_matrix.togglePermission(module, action, ticked);
        showMatrix();
    });
    cardColumn->addWidget(m_grid);
    column->addWidget(card);
    column->addStretch(1);

    // The order is set on the inner line edits, which take the typing, and needs all three fields
    // to exist.
    setTabOrder(m_name->lineEdit(), m_email->lineEdit());
    setTabOrder(m_email->lineEdit(), m_password->lineEdit());
    return form;
}

// Looks at the cases in a fixed order: an error without a value, no value yet, a value. An error
// that still carries an earlier value falls through to the form, so a failed refresh does not take
// the page and its input away.
void AddUserRoleScreen::showState()
{
    const auto business = m_container.read(businessInfoProvider);
    if (business.hasError() && !business.hasValue()) {
        m_errorText->setText(crud::errorText(business.exception()));
        m_area->setCurrentIndex(Failed);
        m_save->setEnabled(false);
        return;
    }
    if (!business.hasValue()) {
        m_area->setCurrentIndex(Loading);
        m_save->setEnabled(false);
        return;
    }
    // Must come before showBranches(), which looks at whether this box is hidden.
    m_branchBox->setVisible(asksForBranch(*business.value()));
    m_area->setCurrentIndex(Form);
    // The business information can change while a save is running; the button must then stay
    // disabled.
    m_save->setEnabled(!m_saving);
    // The box may only now have come into view, and the user's own branch is chosen only while it
    // is not hidden.
    showBranches();
}

// Rebuilds the selector whenever the list or the business information changes. The choice is
// carried over by id and not by position, so it survives a new order. As in showState(), an error
// hides the selector only when there is no earlier list to show.
void AddUserRoleScreen::showBranches()
{
    const auto branches = m_container.read(branchListProvider);
    if (branches.hasError() && !branches.hasValue()) {
        m_branchError->setText(crud::errorText(branches.exception()));
        m_branchStack->setCurrentIndex(BranchFailed);
        return;
    }
    if (!branches.hasValue()) {
        m_branchStack->setCurrentIndex(BranchLoading);
        return;
    }
    // The handler of the selector looks branches up here by index, so this list and the entries
    // added below must stay in step.
    m_branches = branches.value()->branches();
    // In an edit the user's own branch is chosen the first time the list is at hand, once.
    if (m_user && !m_branchPreselected && !m_branchBox->isHidden()) {
        // Set even when no branch matches, so that a later refresh does not replace what has been
        // chosen since.
        m_branchPreselected = true;
        m_selectedBranch.reset();
        if (m_user->branchId) {
            for (const BranchData& branch : m_branches) {
                if (branch.isBranch(JsonNumber::integer(*m_user->branchId))) {
                    m_selectedBranch = branch;
                    break;
                }
            }
        }
    }
    m_branchSelector->clear();
    // The heading takes entry 0, the one that stands for no choice.
    m_branchSelector->addItem(S::of(this).branchList());
    int current = 0;
    for (qsizetype i = 0; i < m_branches.size(); ++i) {
        const BranchData& branch = m_branches.at(i);
        m_branchSelector->addItem(branch.name.value_or(QString::fromLatin1(kUnnamed)));
        // The heading shifts the entries by one: a match at i = 2 makes entry 3 current.
        if (m_selectedBranch && branch.id == m_selectedBranch->id)
            current = int(i) + 1;
    }
    // A chosen branch that has left the list is no longer chosen.
    if (current == 0)
        m_selectedBranch.reset();
    m_branchSelector->setCurrentIndex(current);
    m_branchStack->setCurrentIndex(BranchChoice);
}

// Neither m_matrix nor m_selectAll tells the widgets of a change, so this has to follow each
// change to them.
void AddUserRoleScreen::showMatrix()
{
    m_grid->showRows([this](const QString& module) { return m_matrix.row(module); });
    // The box is connected through clicked, which setChecked() does not emit, so this does not
    // lead back into setSelectAll(). The flag changes only there; single ticks in the grid leave
    // it as it is.
    m_selectAllBox->setChecked(m_selectAll);
}

// Shared by the box and the text beside it. Flag and matrix change together before the redraw, so
// the box and the grid are drawn from the same state.
void AddUserRoleScreen::setSelectAll(bool value)
{
    m_selectAll = value;
    m_matrix.toggleAllPermissions(value);
    showMatrix();
}

bool AddUserRoleScreen::validateAndSave()
{
    return validateEach(m_name, m_email, m_password);
}

QCoro::Task<void> AddUserRoleScreen::save()
{
    // The page is checked too, since before the form page shows it is not yet known whether a
    // branch must be asked for.
    if (m_saving || m_area->currentIndex() != Form || !validateAndSave())
        co_return;
    UserRoleFields fields;
    // A branch counts only while the selector is offered; a choice left behind in a hidden box
    // goes out as no branch.
    fields.branchId = !m_branchBox->isHidden() && m_selectedBranch ? m_selectedBranch->idText() : QString();
    fields.email = m_email->text();
    fields.name = m_name->text();
    fields.password = m_password->text();
    fields.matrix = m_matrix.toSend();
    // Stands after the early return, so a failed check leaves the button usable; it lives in the
    // coroutine until the answer is in.
    const SavingMark mark(this, m_saving, m_save);
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
    const UserRoleRepo repo;
    // Only the chosen side is evaluated, so fields is moved from once. Typing during the wait no
    // longer reaches the record.
    auto saving = isEdit() ? repo.updateUser(feedback, m_container, m_user->idText(), std::move(fields))
                           : repo.addUser(feedback, m_container, std::move(fields));
    // The result is not needed: the repository reports success and failure through feedback and
    // does not throw.
    co_await saving;
}

} // namespace orvella::users
