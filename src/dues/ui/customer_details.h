#pragma once

#include "core/records/party.h"
#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "dues/ui/party_details_actions.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QStackedWidget;

namespace orvella::dues {

class BreakRow;
class PartyPicture;
class PartyTransactionsSection;

// The page of one customer or supplier (a supplier exactly when its type is "Supplier"): a
// header with the title and, once the business record is at hand, Edit, Delete and Close; then,
// with "parties.read", the profile card (picture or initials, name and type, phone, e-mail, due
// and wallet balances), the address card and the party's transactions. The party shown is the
// party list's current record with its id, else the one handed over, so an edit shows at once.
//
// Edit and Delete ask the branch prompt first, then their right ("parties.update",
// "parties.delete"); Delete confirms, deletes and closes the page. Escape closes the page.
//
// Object names: "customerDetailsTitle", "customerDetailsButtons" (with "customerDetailsEdit",
// "customerDetailsDelete", "customerDetailsClose"), "customerDetailsBusinessError",
// "customerDetailsDenied", "customerDetailsBody", "partyProfileCard", "partyPicture",
// "partyName", "partyTypeChip", "partyPhone", "partyEmail", "partyDueBalance",
// "partyWalletBalance", "partyAddressCard", "partyBillingAddress", "partyShippingAddress", and
// the transactions section's.
class CustomerDetails final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerDetails)
public:
    CustomerDetails(AppContext& context, parties::Party party, PartyDetailsActions actions, QWidget* parent = nullptr);
    ~CustomerDetails() override;

    const parties::Party& party() const { return m_party; }
    int sideMargin() const { return m_margin; }
    bool cardsSideBySide() const;
    bool balancesBeside() const;
    PartyTransactionsSection* transactions() const { return m_transactions; }

    // What the header buttons do.
    QCoro::Task<void> editParty();
    QCoro::Task<void> deleteParty();
    void close();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildProfile(QWidget* parent);
    QWidget* buildAddress(QWidget* parent);
    QWidget* balanceBox(const QString& name, int glyph, const QColor& colour, const QString& label, QWidget* parent);
    void showBusiness();
    void showParty();
    void applyMargins();
    bool can(const char* key) const;
    // The branch prompt of an edit or delete, one at a time: none while another one asks or
    // once the page went, else whether the action may go on. The page stays "asking" until the
    // action frees it.
    QCoro::Task<std::optional<bool>> askBranch();

    const parties::Party m_handedOver;
    parties::Party m_party;
    PartyDetailsActions m_actions;
    PictureCache* m_pictures = nullptr;
    int m_margin = 50;
    bool m_asking = false;
    std::optional<bool> m_shownKind; // the kind the transactions show

    QWidget* m_body = nullptr;
    ElidedLabel* m_title = nullptr;
    QStackedWidget* m_buttons = nullptr;
    QLabel* m_businessError = nullptr;
    QStackedWidget* m_bodyStack = nullptr;
    QScrollArea* m_scroll = nullptr;
    BreakRow* m_cards = nullptr;
    BreakRow* m_identityRow = nullptr;
    PartyPicture* m_picture = nullptr;
    ElidedLabel* m_name = nullptr;
    QLabel* m_typeChip = nullptr;
    QWidget* m_phoneRow = nullptr;
    QLabel* m_phone = nullptr;
    QWidget* m_emailRow = nullptr;
    ElidedLabel* m_email = nullptr;
    QLabel* m_due = nullptr;
    QLabel* m_wallet = nullptr;
    QLabel* m_billing = nullptr;
    QLabel* m_shipping = nullptr;
    PartyTransactionsSection* m_transactions = nullptr;
    state::WatchHandle m_partiesWatch;
    state::WatchHandle m_businessWatch;
    state::WatchHandle m_rightsWatch;
};

} // namespace orvella::dues
