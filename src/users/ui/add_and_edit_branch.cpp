/*
 * Builds the form that creates or edits a branch and sends what was typed to the server. The
 * constructor lays out the card, fills the inputs when a branch was handed in, and connects the
 * buttons and Return. From then on the inputs themselves hold the state, and fields() reads them
 * when a save starts. save() keeps a fixed order: no save running, a name present, the right held,
 * then the repository call, awaited under the saving mark. Whether a branch was handed in decides,
 * through isEdit(), the title, the button text, the permission asked for and the call made.
 */
#include "users/ui/add_and_edit_branch.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/session/permission_service.h"
#include "core/shell/global_popup.h"
#include "core/ui/layout_kit.h"
#include "core/ui/panel_parts.h"
#include "core/ui/style_kit.h"
#include "core/ui/text_look.h"
#include "core/ui/theme_roles.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/l10n/s.h"
#include "core/widgets/saving_mark.h"
#include "users/ui/users_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvella::users {

namespace {

// Only the refusal of a create is fixed English; the refusal of an update comes from the
// translated texts.
constexpr char kCreateRefused[] = "You do not have permission to create branch.";

// The rules go by widget type, so one sheet set on the card reaches each input below it. The
// numbered places take surface, border, ink and primary in that order.
QString fieldStyle()
{
    return QStringLiteral(
        "QLineEdit, QPlainTextEdit { background: %1; border: 1px solid %2; border-radius: 10px;"
        " padding: 8px 10px; font-size: 14px; color: %3; }"
        "QLineEdit:focus, QPlainTextEdit:focus { border: 1.5px solid %4; background: white; }")
        .arg(ui::role::kSurface.name(), ui::role::kBorder.name(), ui::role::kInk.name(),
            ui::role::kPrimary.name());
}

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = ui::plainLabel(text, parent);
    ui::setTextLook(label, 13, 600, ui::role::kInk);
    return label;
}

// A labelled field with a leading icon.
QWidget* labelled(const QString& label, QWidget* field, QWidget* parent, QLabel* below = nullptr)
{
    auto* box = new QWidget(parent);
    auto* column = ui::column(box, {0, 0, 0, 0}, 6);
    column->addWidget(fieldLabel(label, box));
    // The field was made as a child of the card; it moves into the box so that label, field and
    // message are laid out and deleted together.
    field->setParent(box);
    column->addWidget(field);
    if (below) {
        below->setParent(box);
        column->addWidget(below);
    }
    return box;
}

// The icon is an action with nothing connected to it, so it is only a picture inside the field.
QLineEdit* lineField(const char* name, const QString& hint, style::Icon icon, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setPlaceholderText(hint);
    edit->addAction(style::icon(icon, ui::role::kMuted), QLineEdit::LeadingPosition);
    edit->setMinimumHeight(42);
    return edit;
}

// Tab leaves the description instead of typing a tab.
class TabMovesFocus final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Qt reports Shift+Tab as Key_Backtab, so both keys have to be named.
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                // The cast holds because the filter is installed on the description widget only.
                auto* widget = static_cast<QWidget*>(watched);
                (key->key() == Qt::Key_Tab ? widget->nextInFocusChain() : widget->previousInFocusChain())
                    ->setFocus();
                // True ends the handling here: the editor does not receive the key and no tab
                // character lands in the text.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The container is kept by reference and must outlive the form. The branch is kept as well,
// because save() needs its id again.
AddAndEditBranch::AddAndEditBranch(
    state::ProviderContainer& container, std::optional<BranchData> branchData, QWidget* parent)
    : QWidget(parent)
    , m_container(container)
    , m_branch(std::move(branchData))
{
    const S& s = S::of(this);
    const bool edit = isEdit();
    setObjectName(QStringLiteral("addAndEditBranch"));
    auto [body, column] = style::pageBody(QStringLiteral("branchFormBody"));
    const QString title = edit ? s.updateBranch() : s.createBranch();
    column->addWidget(style::titleBar(edit ? style::Icon::Edit : style::Icon::AddBusiness, title, body));

    auto* scroll = ui::scrollArea(body);
    auto* page = new QWidget(scroll);
    page->setObjectName(QStringLiteral("branchFormPage"));
    // The id selector confines the background to the page, so the card and the inputs keep their
    // own colours.
    page->setStyleSheet(QStringLiteral("#branchFormPage { background: %1; }").arg(ui::role::kSurface.name()));
    auto* pageColumn = ui::column(page, {24, 24, 24, 24});

    auto* card = new QWidget(page);
    card->setObjectName(QStringLiteral("branchFormCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setMaximumWidth(760);
    // Both sets of rules go in with one call, since a second setStyleSheet() would replace the
    // first.
    card->setStyleSheet(ui::cardStyleSheet(QStringLiteral("branchFormCard")) + fieldStyle());
    auto* form = ui::column(card, {28, 24, 28, 24}, 16);

    form->addLayout(style::headingRow(style::Icon::Business, 26, title, QStringLiteral("branchFormTitle"), card));

    m_name = lineField("branchNameField", s.enterName(), style::Icon::Shop, card);
    m_nameError = ui::plainLabel(QString(), card);
    m_nameError->setObjectName(QStringLiteral("branchNameError"));
    m_nameError->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(ui::role::kDanger.name()));
    // While hidden the message takes no room; validateAndSave() brings it up.
    m_nameError->hide();
    form->addWidget(labelled(s.name() + QStringLiteral(" *"), m_name, card, m_nameError));

    m_phone = lineField("branchPhoneField", s.enterYourPhoneNumber(), style::Icon::Phone, card);
    // The hint only steers on-screen keyboards; there is no validator here, so other text is
    // accepted too.
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_email = lineField("branchEmailField", s.hintEmail(), style::Icon::Mail, card);
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    auto* pair = ui::row(nullptr, 16);
    pair->addWidget(labelled(s.phone(), m_phone, card), 1);
    pair->addWidget(labelled(s.email(), m_email, card), 1);
    form->addLayout(pair);

    m_address = lineField("branchAddressField", s.enterAddress(), style::Icon::Pin, card);
    form->addWidget(labelled(s.address(), m_address, card));

    // The balance may stay empty: the pattern allows zero digits, and saving requires only the
    // name.
    m_balance = lineField("branchBalanceField", s.enterBalance(), style::Icon::Business, card);
    m_balance->setInputMethodHints(Qt::ImhDigitsOnly);
    // Only the digits 0 to 9 can be typed; a pre-filled balance keeps its text as it stands.
    m_balance->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_balance));
    form->addWidget(labelled(s.openingBalance(), m_balance, card));

    m_description = new QPlainTextEdit(card);
    m_description->setObjectName(QStringLiteral("branchDescriptionField"));
    m_description->setPlaceholderText(QStringLiteral("Enter Description"));
    // Room for three lines plus 24 pixels: a line spacing of 16 gives 16 * 3 + 24 = 72.
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 3 + 24);
    // The description owns its filter, so the two are deleted together.
    m_description->installEventFilter(new TabMovesFocus(m_description));
    form->addWidget(labelled(QStringLiteral("Description"), m_description, card));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* reset = style::secondaryButton(s.resets(), card);
    reset->setObjectName(QStringLiteral("branchResetButton"));
    connect(reset, &QPushButton::clicked, this, &AddAndEditBranch::resetForm);
    m_save = style::primaryButton(edit ? s.update() : s.save(), card);
    m_save->setObjectName(QStringLiteral("branchSaveButton"));
    m_save->setIcon(style::icon(style::Icon::Check, Qt::white));
    // The returned task is dropped; the coroutine starts at once and runs on without its caller.
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    buttons->addWidget(reset);
    buttons->addWidget(m_save);
    form->addLayout(buttons);

    pageColumn->addWidget(card, 0, Qt::AlignHCenter);
    pageColumn->addStretch(1);
    scroll->setWidget(page);
    column->addWidget(scroll, 1);

    // Return in a one-line field saves, as the button does.
    for (QLineEdit* field : { m_name, m_phone, m_email, m_address, m_balance })
        connect(field, &QLineEdit::returnPressed, this, [this] { save(); });

    // A value the branch lacks shows as an empty field, and fields() then reads it as empty text.
    if (m_branch) {
        m_name->setText(m_branch->name.value_or(QString()));
        m_phone->setText(m_branch->phone.value_or(QString()));
        m_email->setText(m_branch->email.value_or(QString()));
        m_address->setText(m_branch->address.value_or(QString()));
        m_balance->setText(m_branch->openingBalanceText());
        m_description->setPlainText(m_branch->description.value_or(QString()));
    }

    auto* layout = ui::column(this, {0, 0, 0, 0});
    layout->addWidget(new GlobalPopup(body, m_container, this));
    // Giving the form the focus puts the cursor into the name.
    setFocusProxy(m_name);
}

// Trimming cuts only the ends and leaves the inputs as typed: "  Main Hall " is read as "Main
// Hall".
BranchFields AddAndEditBranch::fields() const
{
    BranchFields out;
    out.name = m_name->text().trimmed();
    out.phone = m_phone->text().trimmed();
    out.email = m_email->text().trimmed();
    out.address = m_address->text().trimmed();
    out.branchOpeningBalance = m_balance->text().trimmed();
    out.description = m_description->toPlainText().trimmed();
    return out;
}

// Saves nothing itself. It trims as fields() does, so a name of blanks is refused and a name that
// passes cannot go out empty. Each call sets the message again, so a passing check also removes an
// earlier one.
bool AddAndEditBranch::validateAndSave()
{
    const bool valid = !m_name->text().trimmed().isEmpty();
    m_nameError->setText(valid ? QString() : S::of(this).pleaseEnterBranchName());
    m_nameError->setVisible(!valid);
    return valid;
}

// In an edit this does not bring the stored values back. m_branch stays, so the next save still
// updates the same branch.
void AddAndEditBranch::resetForm()
{
    for (QLineEdit* field : { m_name, m_phone, m_email, m_address, m_balance })
        field->clear();
    m_description->clear();
}

QCoro::Task<void> AddAndEditBranch::save()
{
    // The disabled button does not stop Return in a field, so m_saving has to keep a second save
    // from starting.
    if (m_saving || !validateAndSave())
        co_return;
    const S& s = S::of(this);
    const PermissionService rights(m_container);
    if (!rights.hasPermission(
            isEdit() ? QStringLiteral("branches.update") : QStringLiteral("branches.create"))) {
        ui::TolvaneCustomSnackBar::show(this, false,
            isEdit() ? s.youDoNotHavePermissionToUpdateBranch() : QString::fromLatin1(kCreateRefused));
        co_return;
    }
    // Set after the checks, so a refused try does not mark the form as saving. As a local of the
    // coroutine it lasts until the wait below is over.
    const SavingMark mark(this, m_saving, m_save);
    auto feedback = crud::PageWriteFeedback::make(this, crud::loadingOverlay(m_container));
    const BranchRepo repo;
    // fields() is read here, before the wait, so typing during the save does not change what is
    // sent. m_branch may be dereferenced because isEdit() chose that side.
    auto saving = isEdit() ? repo.updateBranch(feedback, m_container, m_branch->idText(), fields())
                           : repo.createBranch(feedback, m_container, fields());
    // Nothing after the wait reads the inputs or the branch, as a success closes the form.
    co_await saving;
}

} // namespace orvella::users
