/*
 * Shows and saves the business profile: logo, category, name, phone, address and tax details. The
 * constructor builds the form once from the record it was given and then waits for the category
 * list, and showCategories() opens the form page when that list is there. arrange() switches
 * between a wide and a stacked layout as the card's width changes. pickImage() remembers a new
 * logo, and save() gathers the fields into one ProfileUpdate, sends it, refreshes the business
 * information and leaves the screen. Both are coroutines and have to expect that the screen is
 * gone when they resume.
 */
#include "settings/ui/edit_profile.h"

#include "account/logic/business_category_provider.h"
#include "core/crud/request_body.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/loading_overlay.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/choice_box.h"
#include "core/widgets/labelled_text_field.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/widgets/rounded_card.h"
#include "core/l10n/follow_language.h"
#include "core/l10n/s.h"
#include "core/widgets/saving_mark.h"
#include "settings/logic/business_update_repository.h"
#include "settings/logic/printing_settings_form.h"
#include "settings/ui/image_pick.h"
#include "settings/ui/logo_view.h"
#include "settings/ui/screen_support.h"
#include "settings/ui/settings_icons.h"
#include "settings/ui/settings_style.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

namespace orvella::settings {

namespace {

// Compared with the card's width without its side margins, so a card has to be wider than 840
// pixels for the wide layout.
constexpr int kWideCard = 800;
constexpr int kLogoPanelWidth = 280;

PosModernTextField* textField(const QString& label, const QString& hint, const QString& name,
    const QString& text, std::function<QString(const QString&)> validator = {})
{
    auto* field = labelledTextField(name, label, hint, text, nullptr, std::move(validator));
    // The inner line edit gets a name of its own, derived from the field's: "editProfileName"
    // gives "editProfileNameEdit".
    field->lineEdit()->setObjectName(name + QStringLiteral("Edit"));
    return field;
}

// A square icon box to the left of a field.
QWidget* withIcon(const QString& icon, QWidget* field)
{
    auto* box = new QWidget;
    auto* row = ui::row(box, {0, 0, 0, 0}, 10);
    row->addWidget(iconBadge(icon, 44, 20, 10, box), 0, Qt::AlignVCenter);
    field->setParent(box);
    row->addWidget(field, 1);
    return box;
}

} // namespace

EditProfile::EditProfile(AppContext& context, BusinessInformationModel profile, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_profile(std::move(profile))
{
    setObjectName(QStringLiteral("editProfile"));
    auto* body = new QWidget;
    auto* column = ui::column(body, {0, 0, 0, 0}, 0);
    column->addWidget(style::titleBar(&S::updateProfile, body));

    // The order of adding fixes the page numbers: 0 loading, 1 failure, 2 the form.
    // showCategories(), retry() and save() use these numbers.
    m_pages = new QStackedWidget(body);
    m_pages->addWidget(style::loadingPage("editProfileLoading"));

    auto* failed = new QWidget;
    auto* failedColumn = new QVBoxLayout(failed);
    failedColumn->addStretch(1);
    m_error = style::label(QString(), 14, 500, ui::role::kDanger, failed);
    m_error->setObjectName(QStringLiteral("editProfileError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    failedColumn->addWidget(m_error);
    auto* retryButton = style::primaryButton(S::of(this).retry(), failed);
    retryButton->setObjectName(QStringLiteral("editProfileRetry"));
    l10n::bindText(retryButton, &S::retry);
    // retry() also puts the loading page back, so the old error does not stay in view while the
    // list is fetched again.
    connect(retryButton, &QPushButton::clicked, this, &EditProfile::retry);
    failedColumn->addSpacing(12);
    failedColumn->addWidget(retryButton, 0, Qt::AlignHCenter);
    failedColumn->addStretch(1);
    m_pages->addWidget(failed);
    m_pages->addWidget(buildForm());
    column->addWidget(m_pages, 1);

    style::installBody(this, body, context.container);
    style::closeOnEscape(this, true);
    style::submitOnCtrlReturn(this, this, [this] { save(); });

    // Without a container no categories can arrive: the screen stays on the loading page, and
    // save() refuses to run there.
    if (context.container) {
        m_watch = watchBusinessCategories(*context.container, this, [this] { showCategories(); });
        showCategories();
    }
}

EditProfile::~EditProfile() = default;

// Runs once, from the constructor. The texts are read from m_profile here and nowhere later, so a
// refresh of the categories does not overwrite what the user has typed.
QWidget* EditProfile::buildForm()
{
    const S& s = S::of(this);
    const std::optional<BusinessInfoData>& record = m_profile.data;
    // Takes a pointer to a member, so one lambda serves the different text fields. A missing
    // record and a missing value both give an empty text.
    const auto stored = [&](const std::optional<QString> BusinessInfoData::*member) {
        return record ? ((*record).*member).value_or(QString()) : QString();
    };
    QScrollArea* scroll = pageScroll(QStringLiteral("editProfileScroll"));
    auto* content = new QWidget;
    auto* contentColumn = ui::column(content, {24, 8, 24, 24}, 16);

    m_card = style::panel(content);
    m_card->setObjectName(QStringLiteral("editProfileCard"));
    // The style sheet selects the panel by its object name. As the name has just been changed, the
    // selector has to change with it or the card would lose its look.
    m_card->setStyleSheet(
        m_card->styleSheet().replace(QStringLiteral("#settingsPanel"), QStringLiteral("#editProfileCard")));
    auto* cardColumn = ui::column(m_card, {20, 18, 20, 20}, 14);
    cardColumn->addWidget(
        style::label(QStringLiteral("Business Information"), 17, 700, ui::role::kInk, m_card));
    // This layout must stay the second item of the card's column, after the heading, because
    // arrange() fetches it by index 1.
    auto* panels = new QBoxLayout(QBoxLayout::LeftToRight);
    panels->setSpacing(24);
    cardColumn->addLayout(panels);

    // The logo panel.
    m_logoPanel = new QWidget(m_card);
    auto* logoColumn = ui::column(m_logoPanel, {0, 0, 0, 0}, 8);
    auto* logoHolder = new QWidget(m_logoPanel);
    // The holder is larger than the picture so that the badge can overlap its edge: the picture
    // covers 4 to 124 in both directions, and the badge, 34 wide from 90, also ends at 124.
    logoHolder->setFixedSize(128, 128);
    m_logo = new LogoView(LogoView::Shape::Circle, QSize(120, 120), logoHolder);
    m_logo->setObjectName(QStringLiteral("editProfileLogo"));
    m_logo->move(4, 4);
    // The first argument is a picture picked on this computer, the second the stored address;
    // pickImage() later passes them the other way round, with the second one empty.
    m_logo->setPicture(QString(), stored(&BusinessInfoData::pictureUrl));
    auto* badge = new QToolButton(logoHolder);
    badge->setObjectName(QStringLiteral("editProfileCameraBadge"));
    badge->setCursor(Qt::PointingHandCursor);
    badge->setIcon(settingsIcon(QStringLiteral("camera"), Qt::white, 16));
    badge->setFixedSize(34, 34);
    badge->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: 2px solid white; border-radius: 17px; }")
            .arg(ui::role::kPrimary.name()));
    badge->move(90, 90);
    connect(badge, &QToolButton::clicked, this, [this] { pickImage(); });
    logoColumn->addWidget(logoHolder, 0, Qt::AlignHCenter);
    // Shows the name in the record, which does not follow the text typed into the name field.
    auto* storedName
        = style::label(record && record->companyName ? *record->companyName : QStringLiteral("Business Name"),
            16, 700, ui::role::kInk, m_logoPanel);
    storedName->setObjectName(QStringLiteral("editProfileStoredName"));
    storedName->setAlignment(Qt::AlignCenter);
    storedName->setWordWrap(true);
    logoColumn->addWidget(storedName);
    auto* hint
        = style::label(QStringLiteral("Update your business logo"), 12, 400, ui::role::kMuted, m_logoPanel);
    hint->setAlignment(Qt::AlignCenter);
    logoColumn->addWidget(hint);
    auto* change = style::outlinedButton(QStringLiteral("Change Photo"), m_logoPanel);
    change->setObjectName(QStringLiteral("editProfileChangePhoto"));
    change->setIcon(settingsIcon(QStringLiteral("camera"), ui::role::kAccent, 16));
    connect(change, &QPushButton::clicked, this, [this] { pickImage(); });
    logoColumn->addWidget(change, 0, Qt::AlignHCenter);
    logoColumn->addStretch(1);
    panels->addWidget(m_logoPanel);

    // The fields panel.
    m_fieldsPanel = new QWidget(m_card);
    auto* grid = ui::grid(m_fieldsPanel, {0, 0, 0, 0});
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    RoundedCard* pill = PosModernTextField::makePill(nullptr);
    auto* categoryHolder = new QWidget;
    auto* holderColumn = ui::column(categoryHolder, {0, 5, 0, 5});
    holderColumn->addWidget(pill);
    pill->setParent(categoryHolder);
    auto* pillColumn = ui::column(pill, {16, 6, 16, 10}, 0);
    auto* caption = style::label(s.selectBusinessCategory(), 12, 500, ui::role::kMuted, pill);
    l10n::bindText(caption, &S::selectBusinessCategory);
    pillColumn->addWidget(caption);
    m_category = new QComboBox(pill);
    m_category->setObjectName(QStringLiteral("editProfileCategory"));
    m_category->setPlaceholderText(s.selectBusinessCategory());
    m_category->setFont(style::font(14, 500));
    m_category->setStyleSheet(
        QStringLiteral("QComboBox { background: transparent; border: none; padding: 0; color: %1;"
                       " min-height: 24px; } QComboBox::drop-down { border: none; width: 24px; }")
            .arg(ui::role::kAccentDeep.name()));
    // The activated signal comes from a user's choice and not from filling the box in code, so
    // refilling the list leaves m_selectedCategory alone. The index is used as a position in
    // m_categories, so the box has to list them in that order.
    connect(m_category, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && index < m_categories.size())
            m_selectedCategory = m_categories.at(index);
    });
    pillColumn->addWidget(m_category);

    // The validator returns an empty text for a valid name and the message otherwise. It asks
    // S::current() when it runs, so the message is not tied to the language the form was built in.
    m_name = textField(s.businessName(), QStringLiteral("Enter Business Name"),
        QStringLiteral("editProfileName"), stored(&BusinessInfoData::companyName), [](const QString& text) {
            return PrintingSettingsForm::isValidCompanyName(text)
                ? QString()
                : S::current().pleaseEnterAValidBusinessName();
        });
    m_phone = textField(s.phone(), QStringLiteral("Enter Phone Number"), QStringLiteral("editProfilePhone"),
        stored(&BusinessInfoData::phoneNumber));
    // This is a hint to on-screen keyboards; it does not filter what is typed on a physical one.
    m_phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_address = textField(s.address(), QStringLiteral("Enter Address"), QStringLiteral("editProfileAddress"),
        stored(&BusinessInfoData::address));
    m_vatTitle = textField(s.vatGstTitle(), QStringLiteral("VAT/GST Title"),
        QStringLiteral("editProfileVatTitle"), stored(&BusinessInfoData::vatName));
    m_vatNumber = textField(QStringLiteral("VAT/GST Number"), QStringLiteral("VAT/GST Number"),
        QStringLiteral("editProfileVatNumber"), stored(&BusinessInfoData::vatNo));
    // The order here is the order on screen. In the wide layout neighbours share a row: category
    // with name, phone with address, tax title with tax number.
    m_fieldBoxes
        = { withIcon(QStringLiteral("tag"), categoryHolder), withIcon(QStringLiteral("store"), m_name),
              withIcon(QStringLiteral("phone"), m_phone), withIcon(QStringLiteral("pin"), m_address),
              withIcon(QStringLiteral("file"), m_vatTitle), withIcon(QStringLiteral("file"), m_vatNumber) };
    // The boxes get their parent here, while their places in the grid are left to arrange().
    for (QWidget* box : m_fieldBoxes)
        box->setParent(m_fieldsPanel);
    panels->addWidget(m_fieldsPanel, 1);
    contentColumn->addWidget(m_card);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_save = style::saveButton("editProfileSave", content, this, [this] { save(); });
    bottom->addWidget(m_save);
    contentColumn->addLayout(bottom);
    contentColumn->addStretch(1);
    setPageContent(scroll, content);

    // The VAT/GST number label is a fixed text and so has no line here.
    l10n::followLanguage(m_fieldsPanel, [this] {
        const S now;
        m_category->setPlaceholderText(now.selectBusinessCategory());
        m_name->setLabel(now.businessName());
        m_phone->setLabel(now.phone());
        m_address->setLabel(now.address());
        m_vatTitle->setLabel(now.vatGstTitle());
    });
    // Qt links the tab order between widgets of the same window, so this comes after the boxes
    // have been put under m_fieldsPanel. The chain follows the order of m_fieldBoxes and ends at
    // the save button.
    QWidget::setTabOrder(m_category, m_name->lineEdit());
    QWidget::setTabOrder(m_name->lineEdit(), m_phone->lineEdit());
    QWidget::setTabOrder(m_phone->lineEdit(), m_address->lineEdit());
    QWidget::setTabOrder(m_address->lineEdit(), m_vatTitle->lineEdit());
    QWidget::setTabOrder(m_vatTitle->lineEdit(), m_vatNumber->lineEdit());
    QWidget::setTabOrder(m_vatNumber->lineEdit(), m_save);
    // The grid is still empty at this point, so arrange() does its full work whatever m_wide says.
    m_wide = false;
    arrange();
    return scroll;
}

void EditProfile::arrange()
{
    // Wide: the logo panel at the left, the fields in three rows of two; else all stacked.
    const int inner = m_card->width() - 40;
    // The 40 is the sum of the card column's left and right margins, 20 each.
    const bool wide = inner > kWideCard;
    auto* grid = static_cast<QGridLayout*>(m_fieldsPanel->layout());
    // Resizing calls this often, so nothing is moved while the mode stays the same. The count test
    // lets the first call through, when the grid holds no boxes yet.
    if (wide == m_wide && grid->count() == m_fieldBoxes.size())
        return;
    m_wide = wide;
    // The boxes leave their old cells before they are placed again, so the grid holds one item for
    // each box and the count test above keeps working.
    for (QWidget* box : m_fieldBoxes)
        grid->removeWidget(box);
    for (qsizetype i = 0; i < m_fieldBoxes.size(); ++i) {
        // Box 3 goes to row 1, column 1 when wide, and to row 3, column 0 when stacked.
        if (wide)
            grid->addWidget(m_fieldBoxes.at(i), int(i / 2), int(i % 2));
        else
            grid->addWidget(m_fieldBoxes.at(i), int(i), 0);
    }
    grid->setColumnStretch(0, 1);
    // When stacked, the second column is empty; with a stretch it would still take half of the
    // width.
    grid->setColumnStretch(1, wide ? 1 : 0);
    // Item 1 of the card's column is the layout of the two panels that buildForm() added after the
    // heading.
    auto* panels = static_cast<QBoxLayout*>(static_cast<QVBoxLayout*>(m_card->layout())->itemAt(1)->layout());
    panels->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (wide) {
        m_logoPanel->setFixedWidth(kLogoPanelWidth);
    } else {
        // setFixedWidth() sets both the minimum and the maximum, so both have to be released for
        // the panel to use the full width again.
        m_logoPanel->setMinimumWidth(0);
        m_logoPanel->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

void EditProfile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// Called at the start, by the watch and by retry(). It dereferences the container, so each of
// these callers makes sure there is one.
void EditProfile::showCategories()
{
    const auto value = m_context.container->read(businessCategoryProvider);
    if (!showsData(value, m_pages, m_error))
        return;
    // A copy is kept because the combo box handler looks up its index in it long after this call.
    m_categories = value.requireValue();
    // The record's category is chosen once, when the list first arrives; later the user's
    // choice stays.
    if (!m_categoryPreselected) {
        // Set even when the record has no category or its id is not in the list. A stored id 7
        // that the list lacks leaves m_selectedCategory empty, and save() then sends the 7 from
        // the record.
        m_categoryPreselected = true;
        const std::optional<BusinessInfoData>& record = m_profile.data;
        if (record && record->category && record->category->id) {
            const qint64 stored = crud::pathId(record->category->id);
            for (const BusinessCategory& category : m_categories) {
                if (category.id == stored)
                    m_selectedCategory = category;
            }
        }
    }
    // The test compares ids and not positions, so the choice survives a refreshed list in another
    // order.
    showChoices(m_category, m_categories, [this](const BusinessCategory& category) {
        return m_selectedCategory && category.id == m_selectedCategory->id;
    });
    m_pages->setCurrentIndex(2);
    // The card may not have its final width right after the page switch. The queued call measures
    // it again once control is back in the event loop.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<EditProfile>(this)] {
            if (self)
                self->arrange();
        },
        Qt::QueuedConnection);
}

void EditProfile::retry()
{
    if (!m_context.container)
        return;
    m_pages->setCurrentIndex(0);
    m_context.container->refresh(businessCategoryProvider);
    // Reads the provider straight away, so the page matches its state after the refresh request
    // even before the watch reports a change.
    showCategories();
}

QCoro::Task<void> EditProfile::pickImage()
{
    // Two buttons lead here, so a second click must not open another choice. During a save the
    // update has already been put together, and a new picture would not be part of it.
    if (m_picking || m_saving)
        co_return;
    m_picking = true;
    QPointer<EditProfile> self(this);
    // The namespace is needed: inside the class, the plain name would find this member function
    // and not the free one.
    const std::optional<QString> picked
        = co_await settings::pickImage(this, m_context, QStringLiteral("Select Image Source"));
    // Has to come before any member is touched, since the screen may have been closed while the
    // choice was open.
    if (!self)
        co_return;
    // Cleared before the test for a cancelled pick; otherwise one cancel would block later picks.
    m_picking = false;
    // A cancelled pick keeps the logo shown now.
    if (!picked)
        co_return;
    // Kept until save() puts it into the update; with no pick the update's image has no value.
    m_pickedImage = picked;
    m_logo->setPicture(*picked, QString());
}

QCoro::Task<void> EditProfile::save()
{
    // Ctrl+Return also works on the loading and failure pages, where the form is out of sight and
    // must not be sent.
    if (m_saving || m_pages->currentIndex() != 2)
        co_return;
    // The name is the one field with a validator, so the others may be left empty.
    if (!m_name->validate()) {
        m_name->lineEdit()->setFocus(Qt::OtherFocusReason);
        co_return;
    }
    const std::optional<BusinessInfoData>& record = m_profile.data;
    // The update is filled completely before the first co_await, while the fields are sure to
    // exist.
    ProfileUpdate update;
    // Without a record the id is sent as an empty text.
    update.id = record ? crud::pathIdText(record->id) : QString();
    update.address = m_address->text();
    // The chosen category; a stored one the list does not have stays as it is; none: none sent.
    if (m_selectedCategory)
        update.businessCategoryId = QString::number(m_selectedCategory->id);
    else if (record && record->category && record->category->id)
        update.businessCategoryId = crud::pathIdText(record->category->id);
    update.companyName = m_name->text();
    update.phoneNumber = m_phone->text();
    update.vatNo = m_vatNumber->text();
    update.vatName = m_vatTitle->text();
    update.image = m_pickedImage;

    // Placed after the early exits and before anything suspends, so a refused save leaves m_saving
    // alone and a second one cannot start in between.
    const SavingMark mark(this, m_saving, m_save);
    QPointer<EditProfile> self(this);
    QPointer<ui::LoadingOverlay> overlay(m_context.overlay);
    // After the co_await the context is reached through this pointer, because m_context would be
    // read through a screen that may be gone. The context itself has to outlive the save.
    AppContext* context = &m_context;
    if (overlay)
        overlay->show();
    BusinessUpdateRepository repo(clientSession(*context), writeFeedback(this, *context));
    const bool saved = co_await repo.updateProfile(std::move(update));
    endBusy(overlay);
    // Does not depend on self: the stored data has changed even if the user has left, and whoever
    // watches the business information should get the new values.
    if (saved && context->container)
        context->container->refresh(businessInfoProvider);
    // Leaves after a successful save, and only if the screen still exists; after a failed one the
    // form stays open with its input.
    if (self && saved)
        navigation::popIfOnTop(self);
}

} // namespace orvella::settings
