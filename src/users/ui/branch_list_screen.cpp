/*
 * Lays out the branch page and connects its search field, list and navigation. Typed text makes a
 * round trip: the list hears the field and calls onSearchChanged, the screen normalises and stores
 * the text, then gives it back through setSearchQuery, which filters the cards. The static
 * switchDialog is the question the list asks before it changes the branch.
 */
#include "users/ui/branch_list_screen.h"

#include "core/navigation/navigator.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/shell/global_popup.h"
#include "core/l10n/s.h"
#include "core/ui/layout_kit.h"
#include "core/ui/theme_roles.h"
#include "users/ui/add_and_edit_branch.h"
#include "users/ui/branch_list_widget.h"
#include "users/ui/question_dialog.h"
#include "users/ui/users_style.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace orvella::users {

BranchListScreen::BranchListScreen(state::ProviderContainer& container, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
{
    const S& s = S::of(this);
    setObjectName(QStringLiteral("branchListScreen"));
    auto [body, column] = style::pageBody(QStringLiteral("branchListBody"));

    QWidget* bar = style::titleBar(style::Icon::Shop, s.branchList(), body);
    auto* create = style::primaryButton(s.createBranch(), bar);
    create->setObjectName(QStringLiteral("createBranchButton"));
    create->setIcon(style::icon(style::Icon::AddBusiness, Qt::white));
    connect(create, &QPushButton::clicked, this, [this] {
        // The form is created only once a navigator is found, so without one nothing is left
        // without an owner.
        if (auto* navigator = navigation::Navigator::of(this)) [[maybe_unused]]
            auto pushed = navigator->push(new AddAndEditBranch(m_container));
    });
    bar->layout()->addWidget(create);
    column->addWidget(bar);

    auto* content = ui::column(nullptr, {24, 16, 24, 8});
    column->addLayout(content, 1);

    // It has no parent yet; the list takes it into its scrolled content.
    m_search = new QLineEdit;
    BranchListWidget::Options options;
    options.searchController = m_search;
    // "  Main " is stored as "main". m_list is assigned further down, which is early enough
    // because this runs only when the text changes.
    options.onSearchChanged = [this](const QString& text) {
        m_searchText = text.trimmed().toLower();
        m_list->setSearchQuery(m_searchText);
    };
    // The guarded pointer turns null if the screen is deleted, so the callback never passes on a
    // stale one.
    QPointer<BranchListScreen> self(this);
    options.onBranchChanged = [self] { navigation::popIfOnTop(self); };
    m_list = new BranchListWidget(m_container, std::move(options), body);
    content->addWidget(m_list, 1);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));
}

void BranchListScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show moves the focus; later ones leave it where the user had it.
    if (m_focused)
        return;
    m_focused = true;
    QPointer<QLineEdit> field(m_search);
    // The zero timer lets the current show event finish before the field takes the focus.
    QTimer::singleShot(0, this, [field] {
        if (field)
            field->setFocus();
    });
}

QCoro::Task<bool> BranchListScreen::switchDialog(QWidget* context, bool isSwitch)
{
    const S& s = S::of(context);
    Question question;
    question.name = QStringLiteral("branchSwitch");
    question.icon = isSwitch ? style::Icon::Swap : style::Icon::Logout;
    question.title = isSwitch ? s.switchBank() : s.exitBank();
    question.text
        = isSwitch ? s.areYouSureWantToSwitchToDifferentBranch() : s.areYourSureYouWantToExitFromThisBranch();
    question.cancel = s.cancel();
    question.confirm = isSwitch ? s.switchs() : s.exit();
    question.accent = isSwitch ? ui::role::kPrimary : ui::role::kDanger;
    // All texts are read before the wait, so neither s nor context is used after it.
    auto asking = QuestionDialog::ask(context, std::move(question));
    co_return co_await asking;
}

} // namespace orvella::users
