#pragma once

#include "core/records/party.h"
#include "core/runtime/context_screen.h"
#include "core/runtime/core_fwd.h"

#include <QAbstractListModel>
#include <QList>
#include <QWidget>

class QLabel;
class QListView;
class QStackedWidget;

namespace orvella::dues {

// The parties of the due list as rows, in the list's order. Each row gives its party's name
// (Qt::DisplayRole) and the roles below.
class DueListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DueListModel)
public:
    enum Role {
        DueTextRole = Qt::UserRole + 1, // "$ 150.5"
        TypeLabelRole, // "Customer"
        TypeColorRole, // QColor; invalid for a type without a colour of its own
        PictureRole, // QUrl of the party's picture; empty without one
        InitialsRole, // what the circle shows without a picture
    };

    explicit DueListModel(QObject* parent = nullptr);

    // Takes the parties that owe something (they stay owned by the caller).
    void setParties(QList<const parties::Party*> parties, QString currency, QStringList typeLabels);
    const parties::Party* partyAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<const parties::Party*> m_parties;
    QString m_currency;
    QStringList m_labels; // customer, supplier, dealer, wholesaler
};

// The due list ("Due Calculations" in the sidebar, "/Due List", Home's "Due List"): every
// party with a due above 0, in the party list's order, as cards with the picture or initials,
// the name, the due as the server sent it, the type in its colour and "Due". A card, or Return
// on the current one, opens the party's due collection; the arrow keys move through the list.
// It needs "dues.read" to show the cards; "No data available" is shown to anyone when no party
// owes anything. A party list or business record that fails to read, also on a later read,
// shows its error with Retry in place of the cards.
//
// Object names: "dueListTitle", "dueListArea" (a stack of "dueListLoading", "dueListError" with
// "dueListErrorText" and "dueListRetry", "dueListEmpty", "dueListDenied", "dueListView").
class DueCalculationContactScreen final : public ContextScreen {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DueCalculationContactScreen)
public:
    explicit DueCalculationContactScreen(AppContext& context, QWidget* parent = nullptr);
    ~DueCalculationContactScreen() override;

    QListView* view() const { return m_view; }
    DueListModel* model() const { return m_model; }
    // Pushes the due collection of the party in that row.
    void openCollection(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showState();

    QStackedWidget* m_area = nullptr;
    ListPageFrame* m_frame = nullptr;
    QListView* m_view = nullptr;
    DueListModel* m_model = nullptr;
    PictureCache* m_pictures = nullptr;
    QList<parties::Party> m_parties;
};

} // namespace orvella::dues
