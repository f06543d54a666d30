#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "users/logic/staff_user_record.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace orvella::users {

// The staff users ("Role & Permission") as cards, four to a row, in the server's order. It
// needs "roles.read" (without it the permission-denied card shows); "Add User Role"
// ("addUserRoleButton") needs "roles.create", a card's edit button ("userRoleEdit")
// "roles.update" and its delete button ("userRoleDelete") "roles.delete", asked on every
// build. F5 (or the pull) reads the list again, at most once a second.
//
// Object names: "userRoleArea" (a stack of "userRoleLoading", "userRoleError" with
// "userRoleErrorText" and "userRoleRetry", "userRoleDenied", "userRoleEmpty", "userRoleGrid"),
// "userRoleCard" with "userRoleName" and "userRoleRole".
class UserRoleScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserRoleScreen)
public:
    static constexpr int kRefreshGuardMs = 1000;

    explicit UserRoleScreen(state::ProviderContainer& container, QWidget* parent = nullptr);
    ~UserRoleScreen() override;

    // Reads the list again, then ignores further calls for a second.
    void refreshData();
    bool isRefreshing() const { return m_refreshing; }

private:
    QWidget* buildArea();
    void showState();
    void showCards(const QList<StaffUser>& users);
    bool can(const char* key) const;
    void addUser();
    void openForm(const std::optional<StaffUser>& user);
    void askDelete(const StaffUser& user);
    QCoro::Task<void> deleteFrom(QPointer<OverlayDialog> dialog, QPointer<QWidget> content, QString id);

    state::ProviderContainer& m_container;
    state::WatchHandle m_usersWatch;
    state::WatchHandle m_businessWatch;
    QStackedWidget* m_area = nullptr;
    QLabel* m_errorText = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_gridHolder = nullptr;
    QGridLayout* m_grid = nullptr;
    QPushButton* m_add = nullptr;
    bool m_refreshing = false;
    bool m_deleting = false;
};

} // namespace orvella::users
