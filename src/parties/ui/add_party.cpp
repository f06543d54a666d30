/*
 * Drives the party form: creates its fields, checks them, saves the party and hands the result to
 * callbacks or to the page that opened it. The constructor loads the countries, makes the fields
 * and then lets buildInline or buildPage place them. handleSaveCustomer and showImageSourcePicker
 * are coroutines; they share the flags m_saving and m_picking, which keep a second run out, and
 * check a QPointer after each wait because the form may be destroyed meanwhile. A picked photo is
 * kept in m_picture until values collects it for a save.
 */
#include "parties/ui/add_party.h"

#include "core/crud/client_session_provider.h"
#include "core/crud/error_text.h"
#include "core/crud/ui/page_write_feedback.h"
#include "core/navigation/pop_if_on_top.h"
#include "core/platform/channels.h"
#include "core/platform/camera_frames.h"
#include "core/platform/file_picker.h"
#include "core/runtime/app_context.h"
#include "core/session/business_info_provider.h"
#include "core/session/permission_once_known.h"
#include "core/session/permission_service.h"
#include "core/state/provider_container.h"
#include "core/ui/layout_kit.h"
#include "core/ui/theme_roles.h"
#include "core/widgets/photo_source_sheet.h"
#include "core/ui/tolvane_custom_snack_bar.h"
#include "core/widgets/labelled_text_field.h"
#include "core/widgets/pos_modern_text_field.h"
#include "core/l10n/s.h"
#include "core/widgets/validate_each.h"
#include "parties/logic/party_photo.h"
#include "parties/logic/party_repository.h"
#include "parties/ui/balance_type_switch.h"
#include "parties/ui/party_address_section.h"
#include "parties/ui/party_avatar_picker.h"
#include "parties/ui/party_input_rules.h"
#include "parties/ui/party_save_button.h"
#include "parties/ui/party_style.h"
#include "parties/ui/party_type_chips.h"
#include "core/shell/global_popup.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <any>

namespace orvella::parties {

namespace {

constexpr char kPictureUnreadable[] = "The picture could not be read";

} // namespace

AddParty::AddParty(AppContext& context, std::optional<Party> customerModel, AddPartyOptions options, QWidget* parent)
    : ContextScreen(context, parent)
    , m_party(std::move(customerModel))
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("addParty"));
    loadCountries();

    // The countries must be loaded before this line: formValuesOf is given them together with the
    // party, and the address sections below receive the same list.
    const PartyFormValues initial = isEditing() ? formValuesOf(*m_party, m_countries) : PartyFormValues();
    createCommonFields(initial);

    auto* layout = ui::column(this, {0, 0, 0, 0});
    // The compact form has just the fields from createCommonFields. The pointers set in the else
    // branch stay null there, so code that uses them has to check isInline or the pointer first.
    if (isInline()) {
        layout->addWidget(buildInline());
    } else {
        const S& s = S::of(this);
        TextFieldOptions balance;
        balance.label = s.balance();
        balance.hint = s.enterOpeningBalance();
        balance.inputFormatter = amountValidator(this);
        m_openingBalance = new PosModernTextField(balance, this);
        m_openingBalance->setObjectName(QStringLiteral("openingBalance"));
        // When adding, both amount fields start empty, whatever amounts a default PartyFormValues
        // holds.
        m_openingBalance->setText(isEditing() ? initial.openingBalance : QString());
        TextFieldOptions credit;
        credit.label = s.creditLimit();
        credit.hint = QStringLiteral("0.00");
        credit.inputFormatter = amountValidator(this);
        m_creditLimit = new PosModernTextField(credit, this);
        m_creditLimit->setObjectName(QStringLiteral("creditLimit"));
        m_creditLimit->setText(isEditing() ? initial.creditLimit : QString());
        m_address = labelledTextField(QStringLiteral("partyAddress"), s.address(), s.enterAddress(), initial.address, this);
        m_balanceType = new BalanceTypeSwitch(initial.balanceType, s.due(), s.advance(), this);
        m_billing = new PartyAddressSection(QStringLiteral("billing"), s.billingAddress(), m_countries, initial.billing,
                                            this);
        m_shipping = new PartyAddressSection(QStringLiteral("shipping"), s.shippingAddress(), m_countries,
                                             initial.shipping, this);
        m_avatar = new PartyAvatarPicker(this);
        if (isEditing())
            m_avatar->setServerPicture(m_party->image.value_or(QString()));
        connect(m_avatar, &PartyAvatarPicker::clicked, this, [this] { showImageSourcePicker(); });
        layout->addWidget(new GlobalPopup(buildPage(), m_container, this));
    }
    // The user's rights come with the business record, which may still be on its way.
    if (isEditing()) {
        applyRights();
        m_businessWatch = m_container.watch(businessInfoProvider, this, [this](const auto&) { applyRights(); });
    }
}

// Sets each lock from the current right in both directions, so a later call can lift a lock that
// an earlier one put on. The balance widgets are tested for null because the compact form does not
// create them; m_types exists in both forms.
void AddParty::applyRights()
{
    m_canUpdate = PermissionService(m_container).hasPermission(QStringLiteral("parties.update"));
    m_types->setLocked(!m_canUpdate);
    if (m_openingBalance)
        m_openingBalance->lineEdit()->setReadOnly(!m_canUpdate);
    if (m_balanceType)
        m_balanceType->setLocked(!m_canUpdate);
}

AddParty::~AddParty() = default;

void AddParty::loadCountries()
{
    m_countries = Country::getAllCountries();
}

void AddParty::createCommonFields(const PartyFormValues& initial)
{
    const S& s = S::of(this);
    const QString nameMessage = s.pleaseEnterAValidName();
    const QString phoneMessage = s.pleaseEnterAValidPhoneNumber();
    // The check returns the message to show, or a null string when the text is fine. The messages
    // are copied into the lambdas, which run long after this method has returned.
    m_name = labelledTextField(QStringLiteral("partyName"), s.name() + QStringLiteral(" *"), s.enterYourName(),
        initial.name, this, [nameMessage](const QString& text) { return isBlankName(text) ? nameMessage : QString(); });
    m_phone = labelledTextField(QStringLiteral("partyPhone"), s.phone() + QStringLiteral(" *"),
        s.enterYourPhoneNumber(), initial.phone, this, [phoneMessage](const QString& text) {
            switch (checkPhone(text)) {
            case PhoneCheck::Blank:
                return phoneMessage;
            case PhoneCheck::WrongLength:
                return QString::fromLatin1(kPhoneLengthMessage);
            case PhoneCheck::Ok:
                break;
            }
            return QString();
        });
    m_phone->lineEdit()->setValidator(new PhoneDigitsValidator(m_phone->lineEdit(), this));
    // An input hint only advises the on-screen keyboard; characters typed on a hardware keyboard
    // are left to the validator above.
    m_phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_email = labelledTextField(QStringLiteral("partyEmail"), s.email(), s.hintEmail(), initial.email, this);
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_types = new PartyTypeChips(initial.type, this);
    // Enter in one of the two required fields saves like the button does. Pressing it again during
    // a save is harmless because handleSaveCustomer returns while m_saving is set.
    for (PosModernTextField* field : {m_name, m_phone})
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, [this] { handleSaveCustomer(); });
}

PartyFormValues AddParty::values() const
{
    PartyFormValues out;
    out.name = m_name->text();
    out.phone = m_phone->text();
    out.email = m_email->text();
    out.type = m_types->selected();
    // Has to return before the lines below, which read widgets the compact form does not have.
    if (isInline()) {
        // The compact form sends the defaults: a due of 0 and no credit limit.
        out.openingBalance = QStringLiteral("0");
        out.creditLimit = QStringLiteral("0");
        return out;
    }
    out.address = m_address->text();
    out.openingBalance = m_openingBalance->text();
    out.creditLimit = m_creditLimit->text();
    out.balanceType = m_balanceType->balanceType();
    out.billing = m_billing->value();
    out.shipping = m_shipping->value();
    // Set only after a successful pick. An edit without a new photo leaves it empty, even though
    // the avatar shows the stored picture.
    out.image = m_picture;
    return out;
}

// Covers the two required fields; the e-mail, the amounts and the addresses do not hold up a save
// here.
bool AddParty::validateFields()
{
    return validateEach(m_name, m_phone);
}

// Runs in a fixed order: field checks, the right to add (skipped when editing), the request, then
// the callbacks or the closing of the page. Each exit before the request's end either leaves
// m_saving untouched, resets it, or finds the form gone.
QCoro::Task<void> AddParty::handleSaveCustomer()
{
    if (m_saving || !validateFields())
        co_return;
    // Set before the first wait. The button turns busy only after the permission answer, so until
    // then this flag alone stops a second click from sending the party twice.
    m_saving = true;
    QPointer<AddParty> self(this);
    if (!isEditing()) {
        // The right to add is known once the business record is in.
        auto asking = hasPermissionOnceKnown(m_container, QStringLiteral("parties.create"));
        const bool allowed = co_await asking;
        if (!self)
            co_return;
        if (!allowed) {
            m_saving = false;
            ui::TolvaneCustomSnackBar::show(this, false, QString::fromLatin1(kCreateRefused));
            co_return;
        }
    }
    m_save->setBusy(true);

    // The fields are read once, before the request starts, so typing while it runs does not change
    // what is sent.
    const Customer customer = buildCustomer(values(), isEditing() ? m_party->idText() : QString());
    auto feedback = crud::PageWriteFeedback::make(this, m_container.read(crud::loadingOverlayPortProvider).state());
    state::ProviderContainer& container = m_container;
    const bool editing = isEditing();
    PartySaveResult result;
    try {
        auto saving = editing ? partiesRepo().updateParty(feedback, container, customer)
                              : partiesRepo().addParty(feedback, container, customer);
        result = co_await saving;
    } catch (const std::exception& error) {
        // The repository reports its own failures; this is the last guard.
        feedback->showSnackBar(QString::fromLatin1(PartyRepository::kSaveError) + crud::errorText(error),
                               crud::WriteFeedback::Tone::Error);
    }
    if (!self)
        co_return;
    m_saving = false;
    m_save->setBusy(false);
    if (!result.saved)
        co_return;

    // The callbacks may put this form away: nothing of it is touched after them.
    const AddPartyOptions options = m_options;
    // onPartySaved needs a party to pass on, so a save without one ends the form by the cancel
    // route: onCancel for the compact form, closing without a result for the page.
    if (!result.party) {
        if (options.isInline) {
            if (options.onCancel)
                options.onCancel();
        } else {
            closeOwnPage(std::nullopt);
        }
        co_return;
    }
    if (options.onPartySaved)
        options.onPartySaved(*result.party);
    // Checks self again because onPartySaved may have destroyed the form. A page closes here even
    // when it has a callback; the compact form leaves hiding to its owner.
    if (self && !options.isInline)
        closeOwnPage(result.party);
}

void AddParty::cancel()
{
    if (m_options.onCancel) {
        // The callback may destroy this form and m_options with it, so a copy is called; otherwise
        // the function object could vanish while it runs. With a callback given, a page is not
        // closed here either.
        const auto onCancel = m_options.onCancel;
        onCancel();
        return;
    }
    if (!isInline())
        closeOwnPage(std::nullopt);
}

// The any holds a Party itself, not an optional, so the receiver must cast to Party. An empty any
// means there is no result.
bool AddParty::closeOwnPage(std::optional<Party> result)
{
    return navigation::popIfOnTop(this, result ? std::any(*result) : std::any());
}

QCoro::Task<void> AddParty::showImageSourcePicker()
{
    if (m_picking || m_saving)
        co_return;
    // Stays set through both waits, the choice and the taking of the photo, so a second click on
    // the avatar cannot open another sheet. Each later exit with the form alive has cleared it.
    m_picking = true;
    QPointer<AddParty> self(this);
    const S& s = S::of(this);
    PhotoSourceTexts texts;
    texts.title = QStringLiteral("Select Profile Photo");
    texts.camera = s.camera();
    texts.gallery = s.gallery();
    texts.cameraIcon = party_style::icon(party_style::Icon::Camera, ui::role::kAccent);
    texts.galleryIcon = party_style::icon(party_style::Icon::Gallery, ui::role::kAccent);
    texts.accent = ui::role::kAccent;
    auto choosing = PhotoSourceSheet::choose(this, texts);
    const std::optional<PhotoSourceSheet::Source> source = co_await choosing;
    if (!self)
        co_return;
    if (!source) {
        m_picking = false;
        co_return;
    }
    // Made on the first pick and reused for later ones. The folder is deleted with its files when
    // the form is destroyed, so the path in m_picture is good only as long as the form lives.
    if (!m_photoFolder)
        m_photoFolder = std::make_unique<QTemporaryDir>();
    // The gallery through the image picker, the camera through the camera frames.
    auto taking = takePhoto(*source, m_context.service<ImagePicker>(QString::fromLatin1(channels::imagePicker)),
        m_context.service<CameraFrames>(QString::fromLatin1(channels::cameraFrames)), m_photoFolder->path());
    const std::optional<QString> picked = co_await taking;
    if (!self)
        co_return;
    m_picking = false;
    if (!picked)
        co_return; // a cancelled pick changes nothing
    if (!m_photoFolder)
        m_photoFolder = std::make_unique<QTemporaryDir>();
    // An unusable temporary folder and a picture that cannot be prepared end the same way: the
    // message is shown, and an earlier picked photo stays in place.
    const std::optional<QString> prepared =
        m_photoFolder->isValid() ? preparePartyPhoto(*picked, m_photoFolder->path()) : std::nullopt;
    if (!prepared) {
        ui::TolvaneCustomSnackBar::show(this, false, QString::fromLatin1(kPictureUnreadable));
        co_return;
    }
    // The path to save and the preview change together, so the avatar shows the photo that the
    // next save takes.
    m_picture = prepared;
    m_avatar->setPickedPicture(*prepared);
}

} // namespace orvella::parties
