#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "core/ui/snack_bar_host.h"
#include "users/logic/branch_list_model.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace orvella::users {

class BranchCard;

// The business's branches as cards, with the actions on a branch: view its details, edit it
// ("branches.update"), delete it ("branches.delete", with Undo), switch to it by tapping its
// card, and exit the current branch (the user's active branch) by tapping that one. It is the
// body of the branch list screen and the list of the branch prompt.
//
// Object names: "branchListArea" (a stack of "branchListLoading", "branchListError" with
// "branchListErrorText" and "branchListRetry", "branchListDenied", "branchListContent"),
// "branchSearchClear", "branchCards" (the column of BranchCard), "branchListEmpty".
class BranchListWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BranchListWidget)
public:
    struct Options {
        // The search text, already trimmed and lower-cased by the owner; empty lists every
        // branch.
        QString searchQuery;
        // When given, a search field on it is shown above the cards (the widget lays it out;
        // the owner keeps its text). None in the prompt.
        QLineEdit* searchController = nullptr;
        // Called with the field's text on every edit, and with the empty text when the cross
        // clears it.
        std::function<void(const QString&)> onSearchChanged;
        // The owner's end after a successful switch or exit, while the list is still on screen:
        // the list screen pops itself, the prompt closes its sheet.
        std::function<void()> onBranchChanged;
        // Opens the branch form of "Edit"; without it the form is pushed on the navigator that
        // holds the list.
        std::function<void(QWidget* page)> openPage;
        // Whether the list needs "branches.read" (the list screen). The prompt shows it to every
        // user asked to switch: no template row grants that right to staff.
        bool requiresReadRight = true;
    };

    BranchListWidget(state::ProviderContainer& container, Options options, QWidget* parent = nullptr);
    ~BranchListWidget() override;

    // The owner's new search text (trimmed and lower-cased).
    void setSearchQuery(const QString& query);
    const QString& searchQuery() const { return m_options.searchQuery; }

    // The cards shown, in order.
    QList<BranchCard*> cards() const;
    // The branches shown, in order.
    const QList<BranchData>& shownBranches() const { return m_shown; }
    // The user's active branch id, when the business record holds one.
    const std::optional<JsonNumber>& currentBranchId() const { return m_currentId; }

    // Runs one card action: "view", "edit", "delete", "login" (switch to the branch) or "exit".
    QCoro::Task<void> handleMenuAction(QString action, BranchData branch);

    // Reads the branch list and the business record again (the pull, F5).
    void refresh();

private:
    QWidget* buildArea();
    void showState();
    void showCards();
    void focusCard(int index);
    void tap(const BranchData& branch);
    void openPage(QWidget* page);
    QCoro::Task<void> deleteBranch(BranchData branch);
    QCoro::Task<void> changeBranch(BranchData branch, bool switching);
    // The answer to the question the busy list asks: true when the user agreed and the list is
    // still there; a refusal frees the list for the next tap.
    QCoro::Task<bool> agreed(QCoro::Task<bool> asking);
    void undoDelete(const BranchData& branch);

    state::ProviderContainer& m_container;
    Options m_options;
    state::WatchHandle m_branchWatch;
    state::WatchHandle m_businessWatch;
    QStackedWidget* m_area = nullptr;
    QLabel* m_errorText = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_cardsHolder = nullptr;
    QVBoxLayout* m_cardsColumn = nullptr;
    QWidget* m_empty = nullptr;
    QToolButton* m_clear = nullptr;
    QList<BranchData> m_branches;
    QList<BranchData> m_shown;
    std::optional<JsonNumber> m_currentId;
    bool m_ready = false;
    // A delete, switch or exit is running: further taps wait for it.
    bool m_busy = false;
    // The serial of this list's "Deleted successfully!" snack bar, ended with the list.
    int m_undoSnackBar = 0;
    QPointer<ui::SnackBarHost> m_snackHost;
};

} // namespace orvella::users
