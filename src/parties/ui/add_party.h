#pragma once

#include "core/records/party.h"
#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "parties/logic/country.h"
#include "parties/logic/party_form_values.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace orvella::parties {

class BalanceTypeSwitch;
class PartyAddressSection;
class PartyAvatarPicker;
class PartySaveButton;
class PartyTypeChips;

// How AddParty is opened.
struct AddPartyOptions
{
    // Called with the saved party after every successful save that gives the party back.
    std::function<void(const Party&)> onPartySaved;
    // The compact form's "Cancel". Also called when a party was saved but the server's answer
    // held no readable party (the refreshed party list then has it), so that an embedding
    // screen can put its form away instead of inviting a second save.
    std::function<void()> onCancel;
    // True: the compact form (name, phone, e-mail, type), which never closes a page.
    bool isInline = false;
};

// The one screen that adds and edits parties.
//
// As a page (isInline false): the full form in the offline wrapper, with photo, type chips,
// contact fields, opening balance with its due/advance switch, credit limit, and the billing
// and shipping addresses with their country choice. Opened without a party it adds one, with a
// party it edits it. A successful save closes the page with the saved Party as its result
// (std::any holding a Party); "Cancel" closes it with no result.
//
// Compact (isInline true, no party): name, phone, e-mail and the type chips with "Cancel" and
// "Save". The point of sale embeds it in its customer panel:
//
//   AddPartyOptions options;
//   options.isInline = true;
//   options.onPartySaved = [this](const Party& party) { ...select it, hide the form... };
//   options.onCancel = [this] { ...hide the form... };
//   auto* form = new AddParty(context, std::nullopt, options, panel);
//   form->setObjectName("pos_inline_add_party_form");
//
// A save checks the name (not blank) and the phone (exactly 10 digits) under their fields,
// needs "parties.create" to add, then sends the party; the repository shows the outcome and
// refreshes partiesProvider. While it runs the save button reads "Saving..." and does
// nothing; a refused or failed save keeps every value in place. Editing without
// "parties.update" leaves the opening balance, the balance switch and the type chips fixed.
//
// Object names: "partyName", "partyPhone", "partyEmail", "partyAddress", "openingBalance",
// "creditLimit" (PosModernTextField), "partyTypeChips", "balanceTypeSwitch",
// "billingSection", "shippingSection", "partyAvatarPicker", "partySaveButton",
// "partyCancelButton".
class AddParty final : public ContextScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddParty)
public:
    AddParty(AppContext& context, std::optional<Party> customerModel = std::nullopt, AddPartyOptions options = {},
             QWidget* parent = nullptr);
    ~AddParty() override;

    bool isInline() const { return m_options.isInline; }
    bool isEditing() const { return m_party.has_value(); }
    bool isSaving() const { return m_saving; }
    // What the fields hold now.
    PartyFormValues values() const;
    const QList<Country>& countries() const { return m_countries; }

    // The save: checks, right, request, and what follows a saved party.
    QCoro::Task<void> handleSaveCustomer();
    // "Cancel": onCancel when given, else closes the page.
    void cancel();

    static constexpr char kCreateRefused[] = "Permission Denied: Cannot add customer";

private:
    void loadCountries();
    QWidget* buildPage();
    QWidget* buildInline();
    QWidget* buildButtons();
    void createCommonFields(const PartyFormValues& initial);
    QCoro::Task<void> showImageSourcePicker();
    bool validateFields();
    bool closeOwnPage(std::optional<Party> result);
    // Editing without "parties.update" fixes the balance, its type and the party type.
    void applyRights();

    std::optional<Party> m_party;
    AddPartyOptions m_options;
    QList<Country> m_countries;
    bool m_canUpdate = true;
    bool m_saving = false;
    bool m_picking = false;
    std::optional<QString> m_picture;
    std::unique_ptr<QTemporaryDir> m_photoFolder;
    state::WatchHandle m_businessWatch;

    PosModernTextField* m_name = nullptr;
    PosModernTextField* m_phone = nullptr;
    PosModernTextField* m_email = nullptr;
    PosModernTextField* m_address = nullptr;
    PosModernTextField* m_openingBalance = nullptr;
    PosModernTextField* m_creditLimit = nullptr;
    PartyTypeChips* m_types = nullptr;
    BalanceTypeSwitch* m_balanceType = nullptr;
    PartyAddressSection* m_billing = nullptr;
    PartyAddressSection* m_shipping = nullptr;
    PartyAvatarPicker* m_avatar = nullptr;
    PartySaveButton* m_save = nullptr;
};

} // namespace orvella::parties
