#pragma once

#include "core/records/party.h"
#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"
#include "parties/ui/party_screen_hooks.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace orvella::parties {

class PartyComboBox;
using PartyPictureCache = orvella::PictureCache;

// The parties of the business, in one of two modes fixed when it is made.
//
// Customer mode (forSale true), the first step of a sale: "Choose a Customer", no suppliers,
// a walk-in row that starts a sale without a customer, and a click on a party starts a sale
// for it. Parties mode: "Parties List", every type, a click opens the party's details; it
// needs "parties.read". Both search by name or phone, filter by type, add a party and offer
// view, edit ("parties.update") and delete ("parties.delete") on each tile.
//
// Object names: "partyListTitle", "addPartyButton", "partySearchField", "partyTypeFilter",
// "partyTypeClear", "partyRefreshButton", "walkInRow", "partyListArea" (a stack of
// "partyListLoading", "partyListError" with "partyRetryButton", "partyListDenied",
// "partyListGrid", "partyListEmpty" with "partyEmptyText").
class PartyListScreen final : public ContextScreen
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PartyListScreen)
public:
    static constexpr int kRefreshGuardMs = 600;
    // Tiles are built this many at a time, as the list scrolls towards its end.
    static constexpr int kTileBatch = 60;

    PartyListScreen(AppContext& context, bool forSale, PartyScreenHooks hooks = {}, QWidget* parent = nullptr);
    ~PartyListScreen() override;

    bool forSale() const { return m_forSale; }
    // The search text as the filter uses it: trimmed.
    const QString& searchText() const { return m_search; }
    const std::optional<QString>& selectedType() const { return m_selectedType; }
    void setSelectedType(const std::optional<QString>& type);
    // The parties the list shows, in order (their tiles are built as they come into view).
    const QList<const Party*>& shownParties() const { return m_shown; }

    // Reloads the list (invalidates partiesProvider), then ignores further calls for 600 ms.
    void refreshData();
    bool isRefreshing() const;
    // The delete confirmation for the party with this id, then the delete; the list stays.
    QCoro::Task<void> showDeleteConfirmationAlert(QString id);

private:
    QWidget* buildTitleBar();
    QWidget* buildFilterRow();
    QWidget* buildWalkInRow();
    QWidget* buildArea();
    void showState();
    void showTiles();
    void buildMoreTiles();
    bool can(const char* key) const;
    void startSale(const std::optional<Party>& customer);
    void openDetails(const Party& party);
    void openEdit(const Party& party);
    void askDelete(const Party& party);
    QCoro::Task<void> addParty();
    void showTypeSelection();

    const bool m_forSale;
    PartyScreenHooks m_hooks;
    ListPageFrame* m_frame = nullptr;
    PartyPictureCache* m_pictures = nullptr;
    PartyComboBox* m_typeFilter = nullptr;
    QToolButton* m_typeClear = nullptr;
    QStackedWidget* m_area = nullptr;
    QLabel* m_emptyText = nullptr;
    TileGrid* m_grid = nullptr;
    QScrollArea* m_scroll = nullptr;
    QList<Party> m_parties;
    QList<const Party*> m_shown;
    QString m_search;
    std::optional<QString> m_selectedType;
    // The parties are at hand and may be shown (not loading, failed or refused).
    bool m_ready = false;
    bool m_adding = false;
};

} // namespace orvella::parties
