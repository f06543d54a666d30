#pragma once

#include "core/records/party.h"
#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "core/widgets/tap_card.h"

#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace orvella::purchases {

// One supplier in the chooser's grid: avatar, name, "Supplier" badge, and the balance with its
// Due / No Due chip. The whole card is one tap target.
//
// Object names: "supplierCardName", "supplierCardInitials", "supplierCardBalance",
// "supplierCardChip".
class SupplierCard final : public TapCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SupplierCard)
public:
    SupplierCard(const parties::Party& party, const QString& currency, QWidget* parent = nullptr);

    const parties::Party& party() const { return m_party; }

private:
    parties::Party m_party;
};

// The first step of a new purchase (route "/Purchase", the sidebar's "Suppliers"): the
// suppliers as cards in rows of two, searched by name. A card starts a purchase for the
// supplier on a new, empty cart; "Add Supplier" opens the add-party page.
//
// Object names: "purchaseContactsTitle", "supplierSearch", "supplierSearchClear",
// "supplierCount", "supplierGrid", "addSupplierButton", "purchaseContactsArea" (a stack of
// "purchaseContactsLoading", "purchaseContactsError", "purchaseContactsEmpty",
// "purchaseContactsList").
class PurchaseContacts final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PurchaseContacts)
public:
    explicit PurchaseContacts(AppContext& context, QWidget* parent = nullptr);
    ~PurchaseContacts() override;

    // The search as the filter uses it: lower-cased and trimmed.
    const QString& searchText() const { return m_search; }
    QList<SupplierCard*> cards() const;

    void choose(const parties::Party& supplier);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState();
    void showCards();
    void placeAddButton();

    QString m_search;
    QList<parties::Party> m_parties;
    QStackedWidget* m_page = nullptr;
    QStackedWidget* m_area = nullptr;
    QLabel* m_pageMessage = nullptr;
    RetryPanel* m_error = nullptr;
    QLineEdit* m_searchField = nullptr;
    QToolButton* m_clear = nullptr;
    QLabel* m_count = nullptr;
    QWidget* m_gridHolder = nullptr;
    QGridLayout* m_grid = nullptr;
    QPushButton* m_add = nullptr;
    state::WatchHandle m_partiesWatch;
    state::WatchHandle m_businessWatch;
};

} // namespace orvella::purchases
