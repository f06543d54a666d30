/*
 * Collects a new business's details and sends them, then replaces the whole page stack with the
 * home page. Three pages share one stack: loading, error and the form; the state of the category
 * provider decides which is in front. Continue checks the category and the name before a coroutine
 * sends the request, and a second coroutine handles the choice of a logo. Both coroutines can
 * outlive the screen, so they test a guarded pointer after each wait. The busy flag blocks a
 * second submit and a logo pick during the request.
 */
#include "account/ui/profile_setup.h"

#include "account/logic/business_category_provider.h"
#include "account/logic/business_setup_repo.h"
#include "account/ui/account_widgets.h"
#include "account/ui/logo_picker.h"
#include "auth/ui/auth_form_kit.h"
#include "core/ui/layout_kit.h"
#include "core/widgets/photo_source_sheet.h"
#include "auth/ui/auth_screen_hooks.h"
#include "core/navigation/instance_registry.h"
#include "core/navigation/main_home_controller.h"
#include "core/navigation/navigator.h"
#include "core/platform/channels.h"
#include "core/platform/file_picker.h"
#include "core/runtime/app_context.h"
#include "core/shell/global_popup.h"
#include "core/state/provider_container.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/choice_box.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/widgets/rounded_card.h"
#include "core/widgets/widget_colors.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvella {

namespace {

Q_LOGGING_CATEGORY(lcProfileSetup, "orvella.account.business")


QLabel* sectionLabel(const QString& text, QWidget* parent)
{
    auto* label = authLabel(text.toUpper(), account_widgets::pixelFont(12, 700), QColor(0x5B, 0x67, 0x70), parent);
    // Letter spacing can't be set on the label directly, so its font is copied, changed and put
    // back.
    QFont f = label->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    label->setFont(f);
    return label;
}

PosModernTextField* field(const QString& label, const QString& hint, const QString& objectName, QWidget* parent,
                          std::function<QString(const QString&)> validator = {})
{
    TextFieldOptions options;
    options.label = label;
    options.hint = hint;
    options.validator = std::move(validator);
    auto* f = new PosModernTextField(options, parent);
    // The name goes to the inner line edit, not to the field around it, so a search by object name
    // finds the widget that takes the text.
    f->lineEdit()->setObjectName(objectName);
    return f;
}

// A control in the same rounded pill as the text fields beside it: the label inside at the
// top, the control under it, and the same room around it for the shadow, so that the rows
// line up.
QWidget* pillFor(const QString& label, QWidget* control, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    // The 5 above and below is the room for the shadow.
    auto* outer = ui::column(holder, {0, 5, 0, 5});
    RoundedCard* pill = PosModernTextField::makePill(holder);
    outer->addWidget(pill);
    auto* column = ui::column(pill, {16, 6, 16, 10}, 0);
    auto* caption = new QLabel(label, pill);
    caption->setFont(widget_colors::font(12, 500));
    caption->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(widget_colors::kSlate.name()));
    column->addWidget(caption);
    // The control may come without a parent; from here on the pill owns it. The caption is found
    // again later by a search for a QLabel under the returned holder, so a second label in here
    // could be mistaken for it.
    control->setParent(pill);
    column->addWidget(control);
    return holder;
}

} // namespace

// The order matters: all three pages have to exist before watchCategories runs, because that may
// at once write the error text, fill the category box and switch pages.
ProfileSetup::ProfileSetup(AppContext& context, AccountScreenHooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("ProfileSetup"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = ui::column(this, {0, 0, 0, 0}, 0);

    // The app bar: the title in the middle, no back button.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("profileAppBar"));
    bar->setFixedHeight(60);
    auto* barLayout = new QHBoxLayout(bar);
    auto* title = authLabel(S::of(this).setUpProfile(), account_widgets::pixelFont(20, 700), QColor(0x1A, 0x2A, 0x31), bar);
    title->setObjectName(QStringLiteral("profileTitle"));
    l10n::bindText(title, &S::setUpProfile);
    title->setAlignment(Qt::AlignCenter);
    barLayout->addWidget(title);
    outer->addWidget(bar);

    m_pages = new QStackedWidget(this);
    // The pages are chosen by index elsewhere: 0 loading, 1 error, 2 form. A page added in between
    // would shift them.
    m_pages->addWidget(buildLoading());
    m_pages->addWidget(buildError());
    // m_formPage is the widget that really sits in the stack, the popup wrapper when there is a
    // container, since showsForm compares it with the current page. The cast gives both branches
    // one type.
    m_formPage = context.container ? static_cast<QWidget*>(new GlobalPopup(buildForm(), *context.container))
                                   : buildForm();
    m_pages->addWidget(m_formPage);
    outer->addWidget(m_pages, 1);
    watchCategories();
}

ProfileSetup::~ProfileSetup() = default;

QWidget* ProfileSetup::buildLoading()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("profileLoading"));
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    auto* ring = new QProgressBar(page);
    // An empty range makes Qt show a moving busy indicator instead of a percentage.
    ring->setRange(0, 0);
    ring->setTextVisible(false);
    ring->setFixedWidth(160);
    column->addWidget(ring, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

QWidget* ProfileSetup::buildError()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addStretch(1);
    // Starts empty; the text is written just before this page is brought to the front.
    m_errorText = authLabel(QString(), account_widgets::pixelFont(14, 500), QColor(0xC6, 0x28, 0x28), page);
    m_errorText->setObjectName(QStringLiteral("profileError"));
    m_errorText->setAlignment(Qt::AlignCenter);
    column->addWidget(m_errorText);
    column->addSpacing(14);
    auto* retryButton = new QPushButton(S::of(this).retry(), page);
    retryButton->setObjectName(QStringLiteral("profileRetry"));
    l10n::bindText(retryButton, &S::retry);
    retryButton->setCursor(Qt::PointingHandCursor);
    retryButton->setMinimumHeight(40);
    retryButton->setStyleSheet(QStringLiteral("QPushButton { background: #243642; color: white; border: none;"
                                              " border-radius: 8px; padding: 8px 28px; font-weight: 600; }"
                                              "QPushButton:focus { background: #335363; }"));
    connect(retryButton, &QPushButton::clicked, this, &ProfileSetup::retry);
    column->addWidget(retryButton, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return page;
}

// Returns the scroll area and sets the form's member widgets on the way. Widgets made without a
// parent here get one from pillFor or from the scroll area.
QWidget* ProfileSetup::buildForm()
{
    const S& s = S::of(this);
    auto* scroll = ui::scrollArea(nullptr, QStringLiteral("profileScroll"));
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);

    m_formBody = new QWidget;
    m_formBody->setObjectName(QStringLiteral("profileForm"));
    auto* column = ui::column(m_formBody, 10);

    m_logoPicker = new LogoPicker(m_formBody);
    connect(m_logoPicker, &LogoPicker::clicked, this, [this] { pickLogo(); });
    column->addWidget(m_logoPicker, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(sectionLabel(QStringLiteral("Business Info"), m_formBody));

    auto* firstRow = ui::row(nullptr, 16);
    m_category = new QComboBox;
    m_category->setObjectName(QStringLiteral("profileCategory"));
    // Qt shows the placeholder while no entry is current, which is the state selectedCategory
    // reports as no choice.
    m_category->setPlaceholderText(s.selectBusinessCategory());
    m_category->setFont(widget_colors::font(14, 500));
    m_category->setStyleSheet(QStringLiteral("QComboBox { background: transparent; border: none; padding: 0;"
                                             " color: #1A2A31; min-height: 24px; }"
                                             "QComboBox::drop-down { border: none; width: 24px; }"));
    auto* categoryBox = pillFor(s.selectBusinessCategory(), m_category, m_formBody);
    firstRow->addWidget(categoryBox, 1);
    m_name = field(s.businessName(), s.enterBusiness(), QStringLiteral("profileName"), m_formBody,
                   [](const QString& text) {
                       // The message is looked up when the check runs, so it follows the language
                       // of that moment. Only empty text fails here; the phone and the balance
                       // have no check.
                       return text.isEmpty() ? S::current().pleaseEnterAValidBusinessName() : QString();
                   });
    firstRow->addWidget(m_name, 1);
    column->addLayout(firstRow);

    auto* secondRow = ui::row(nullptr, 16);
    m_phone = field(s.phone(), s.enterYourPhoneNumber(), QStringLiteral("profilePhone"), m_formBody);
    m_phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    secondRow->addWidget(m_phone, 1);
    m_balance = field(s.openingBalance(), s.enterOpeningBalance(), QStringLiteral("profileBalance"), m_formBody);
    m_balance->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    secondRow->addWidget(m_balance, 1);
    column->addLayout(secondRow);

    column->addSpacing(6);
    column->addWidget(sectionLabel(QStringLiteral("Additional Details"), m_formBody));
    m_address = new QPlainTextEdit;
    m_address->setObjectName(QStringLiteral("profileAddress"));
    m_address->setPlaceholderText(s.enterFullAddress());
    // A plain text edit would otherwise put a tab character into the address and hold the focus.
    m_address->setTabChangesFocus(true);
    m_address->setFixedHeight(60);
    m_address->setFont(widget_colors::font(14, 500));
    m_address->setFrameShape(QFrame::NoFrame);
    m_address->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; padding: 0;"
                                            " color: #1A2A31; }"));
    // Removes the document's own margin, so the text starts level with the caption above it.
    m_address->document()->setDocumentMargin(0);
    // The edit uses Return itself for a new line, so Ctrl+Return has to be caught before it gets
    // there.
    m_address->installEventFilter(this);
    QWidget* addressBox = pillFor(s.companyAddress(), m_address, m_formBody);
    column->addWidget(addressBox);
    // These texts were passed in as plain strings when the form was built, so they are set again
    // together. The lambda holds plain pointers to the two boxes; they belong to m_formBody, the
    // widget it is registered with.
    l10n::followLanguage(m_formBody, [this, categoryBox, addressBox] {
        const S texts;
        m_category->setPlaceholderText(texts.selectBusinessCategory());
        m_address->setPlaceholderText(texts.enterFullAddress());
        if (auto* caption = categoryBox->findChild<QLabel*>())
            caption->setText(texts.selectBusinessCategory());
        if (auto* caption = addressBox->findChild<QLabel*>())
            caption->setText(texts.companyAddress());
        m_name->setLabel(texts.businessName());
        m_name->setHint(texts.enterBusiness());
        m_phone->setLabel(texts.phone());
        m_phone->setHint(texts.enterYourPhoneNumber());
        m_balance->setLabel(texts.openingBalance());
        m_balance->setHint(texts.enterOpeningBalance());
    });
    column->addSpacing(10);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    m_continue = new QPushButton(s.continueButton() + QStringLiteral("  \u2192"), m_formBody);
    m_continue->setObjectName(QStringLiteral("profileContinue"));
    // The arrow isn't part of the translated text, so it is added again each time.
    l10n::followLanguage(m_continue, [button = m_continue] { button->setText(S().continueButton() + QStringLiteral("  \u2192")); });
    m_continue->setMinimumHeight(46);
    m_continue->setMinimumWidth(160);
    account_widgets::styleGradientButton(m_continue);
    connect(m_continue, &QPushButton::clicked, this, &ProfileSetup::continuePressed);
    buttonRow->addWidget(m_continue);
    column->addLayout(buttonRow);
    column->addStretch(1);
    scroll->setWidget(m_formBody);
    // Has to come after setWidget, which turns the background fill on.
    m_formBody->setAutoFillBackground(false);

    // Return in a one-line field counts as Continue. The address isn't in this list, as Return
    // there starts a new line.
    for (PosModernTextField* f : {m_name, m_phone, m_balance})
        connect(f->lineEdit(), &QLineEdit::returnPressed, this, &ProfileSetup::continuePressed);
    QWidget::setTabOrder(m_logoPicker, m_category);
    QWidget::setTabOrder(m_category, m_name->lineEdit());
    QWidget::setTabOrder(m_name->lineEdit(), m_phone->lineEdit());
    QWidget::setTabOrder(m_phone->lineEdit(), m_balance->lineEdit());
    QWidget::setTabOrder(m_balance->lineEdit(), m_address);
    QWidget::setTabOrder(m_address, m_continue);
    // The width may not be final while the form is being built; resizeEvent sets the margins
    // again.
    applySideMargins();
    return scroll;
}

bool ProfileSetup::eventFilter(QObject* watched, QEvent* event)
{
    // Return in the address submits with Ctrl; alone it starts a new line.
    if (watched == m_address && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            continuePressed();
            // Takes the event, so the address doesn't also get a new line.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ProfileSetup::applySideMargins()
{
    if (!m_formBody)
        return;
    // Exactly 600 still counts as narrow: 600 gives 20 at each side, 601 gives 50.
    const int side = width() > 600 ? 50 : 20;
    m_formBody->layout()->setContentsMargins(side, 16, side, 24);
}

void ProfileSetup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applySideMargins();
}

void ProfileSetup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // When the categories are still loading there is nothing to focus yet; showCategories does it
    // once the form appears.
    if (showsForm() && !m_busy)
        m_category->setFocus(Qt::OtherFocusReason);
}

bool ProfileSetup::showsForm() const
{
    return m_pages->currentWidget() == m_formPage;
}

// The box's index is used directly in m_categories, so the entries and the list must stay in the
// same order. An index of -1, no choice made, and one past the list both give an empty result.
std::optional<BusinessCategory> ProfileSetup::selectedCategory() const
{
    const int index = m_category->currentIndex();
    if (index < 0 || index >= m_categories.size())
        return std::nullopt;
    return m_categories.at(index);
}

void ProfileSetup::watchCategories()
{
    // Without a container there is no provider to read, so the screen stays on the error page, and
    // retry does nothing either.
    if (!m_context.container) {
        m_errorText->setText(QStringLiteral("Exception: no provider container"));
        m_pages->setCurrentIndex(1);
        return;
    }
    try {
        m_watch = watchBusinessCategories(*m_context.container, this, [this] { showCategories(); });
    } catch (const std::exception& e) {
        // A failed watch isn't fatal: the current value is still read once below, but this watch
        // won't report later changes.
        qCWarning(lcProfileSetup) << "Business categories not watched:" << e.what();
    }
    showCategories();
}

// Brings the page in line with the provider's present state; called at the start, on a change and
// after retry. An error is tested before the data, so it wins when a value has both. Needs the
// container, which its callers make sure of.
void ProfileSetup::showCategories()
{
    const auto value = m_context.container->read(businessCategoryProvider);
    if (value.hasError()) {
        m_errorText->setText(QStringLiteral("Exception: ") + value.errorMessage());
        m_pages->setCurrentIndex(1);
        return;
    }
    if (!value.hasData()) {
        m_pages->setCurrentIndex(0);
        return;
    }
    // Both values describe the state before the update. selectedCategory reads m_categories, so it
    // must run before the list is replaced, and showsForm before the page is switched.
    const bool first = !showsForm();
    const std::optional<BusinessCategory> before = selectedCategory();
    m_categories = value.requireValue();
    // Id and name must both match, so a category renamed in the new list no longer counts as the
    // one chosen before. With no earlier choice nothing matches.
    showChoices(m_category, m_categories, [&before](const BusinessCategory& category) {
        return before && category.id == before->id && category.name == before->name;
    });
    m_pages->setCurrentIndex(2);
    // Only the first appearance takes the focus; a later update would otherwise pull it out of the
    // field being typed in.
    if (first && isVisible())
        m_category->setFocus(Qt::OtherFocusReason);
}

void ProfileSetup::retry()
{
    if (!m_context.container)
        return;
    // The loading page comes first, then showCategories reads the provider's state after the
    // refresh and may switch again at once.
    m_pages->setCurrentIndex(0);
    m_context.container->refresh(businessCategoryProvider);
    showCategories();
}

// Waits twice, for the source and then for the picture, and tests self after each before touching
// the screen. m_picking keeps a second click from opening another choice meanwhile, so each path
// on which the screen lives on has to clear it.
QCoro::Task<void> ProfileSetup::pickLogo()
{
    if (m_picking || m_busy)
        co_return;
    m_picking = true;
    QPointer<ProfileSetup> self(this);
    const std::optional<PhotoSourceSheet::Source> source =
        co_await PhotoSourceSheet::choose(this, PhotoSourceTexts::choosePhoto(this));
    if (!self)
        co_return;
    // Closing the choice of a source keeps the present logo, unlike cancelling the picker further
    // down.
    if (!source) {
        self->m_picking = false;
        co_return;
    }
    // The desktop has one picture picker for both choices.
    QPointer<ImagePicker> picker(m_context.service<ImagePicker>(QString::fromLatin1(channels::imagePicker)));
    // Stays empty when there is no picker service, which then ends like a cancelled pick.
    std::optional<QString> picked;
    if (picker)
        picked = co_await picker->pickImage();
    if (!self)
        co_return;
    self->m_picking = false;
    // A cancelled pick drops the logo picked before.
    self->m_logo = picked;
    // An empty path brings the placeholder back, so the button and m_logo agree on whether there
    // is a logo.
    self->m_logoPicker->setPicture(picked.value_or(QString()));
}

// Reached from the button, from Return in the one-line fields and from Ctrl+Return in the address.
// The category is checked before the name, so with both missing only the snack bar about the
// category appears.
void ProfileSetup::continuePressed()
{
    if (m_busy || !showsForm())
        return;
    if (!selectedCategory()) {
        ui::TolvaneCustomSnackBar::show(this, false, QString::fromUtf8(kSelectCategory));
        return;
    }
    if (!m_name->validate())
        return;
    submit();
}

// Expects a chosen category, which continuePressed has just checked. The task's result is dropped
// there; a QCoro task starts at once and runs on without its handle.
QCoro::Task<void> ProfileSetup::submit()
{
    // Stands before the busy flag is set, so returning here doesn't leave the screen blocked.
    if (!m_context.session || !m_context.container)
        co_return;
    m_busy = true;
    QPointer<ProfileSetup> self(this);
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    AppContext* context = &m_context;
    // Copied because it is needed after the wait, when the screen and its members may be gone.
    const AccountScreenHooks hooks = m_hooks;

    BusinessSetupRequest request;
    request.companyName = m_name->text();
    // Read before the first wait, so the choice that continuePressed saw can't have changed.
    request.businessCategoryId = QString::number(selectedCategory()->id);
    const QString address = m_address->toPlainText();
    // The literal text "null" is treated like an empty address: the field is left unset in the
    // request.
    if (!address.isEmpty() && address != QStringLiteral("null"))
        request.address = address;
    request.phoneNumber = m_phone->text();
    request.shopOpeningBalance = m_balance->text();
    request.logoPath = m_logo;

    if (overlay)
        overlay->show(QString::fromUtf8("Loading..."));
    const AccountReply reply =
        co_await BusinessSetupRepo(*context->session, *context->container).businessSetup(std::move(request));
    if (!account_widgets::showOutcome(self, overlay, reply.ok, reply.message)) {
        // Only this path clears the flag. After a success the screen is replaced, so it stays busy
        // to the end.
        if (self)
            self->m_busy = false;
        co_return;
    }
    // The root navigator is preferred, because replacing its pages clears the whole flow;
    // otherwise the one belonging to this screen is used.
    navigation::Navigator* nav = context->rootNavigator ? context->rootNavigator
                                                        : authNavigatorFor(self, *context);
    if (nav)
        nav->replaceAll(hooks.home ? hooks.home() : authStandInPage(QString::fromUtf8("Home")),
                        navigation::RouteSettings{QString::fromUtf8("Home"), {}});
    // Looked up only after the pages were replaced; when no controller is registered, this step is
    // skipped.
    if (auto* controller = navigation::InstanceRegistry::global().find<navigation::MainHomeController>())
        controller->checkBackVisibility();
}

} // namespace orvella
