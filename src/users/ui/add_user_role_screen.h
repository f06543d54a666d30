#pragma once

#include "core/runtime/core_fwd.h"
#include "core/state/watch_handle.h"
#include "users/logic/branch_list_model.h"
#include "users/logic/staff_user_record.h"
#include "users/logic/user_role_matrix.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace orvella::users {

class PermissionGrid;

// The staff user form: "Add Role" for a new user, "Update Role" for user. In one row the branch
// selector (only while the signed-in user has no active branch), name, e-mail and password
// (with an eye button); "Select All"; the matrix of the permission template; and the save
// button ("Create" / "Update"). The fields are checked when saving. Saving sends the user with
// the matrix (see UserRoleMatrix) and waits for the answer with the button disabled; a success
// refreshes the staff list and closes the form, a failure keeps the form and its input.
//
// Object names: "addUserRoleArea" (a stack of "addUserRoleLoading", "addUserRoleError",
// "addUserRoleForm"), "userBranchSelector" ("userBranchLoading", "userBranchError" in its
// place), "userNameField", "userEmailField", "userPasswordField", "userPasswordEye",
// "selectAllBox", "selectAllText", "permissionGrid", "userRoleSaveButton".
class AddUserRoleScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddUserRoleScreen)
public:
    AddUserRoleScreen(state::ProviderContainer& container, std::optional<StaffUser> user = std::nullopt,
        QWidget* parent = nullptr);
    ~AddUserRoleScreen() override;

    bool isEdit() const { return m_user.has_value(); }
    const UserRoleMatrix& matrix() const { return m_matrix; }
    bool selectAll() const { return m_selectAll; }
    // The chosen branch, if any.
    const std::optional<BranchData>& selectedBranch() const { return m_selectedBranch; }
    // Runs the checks of the three fields (the password only for a new user); true when all pass.
    bool validateAndSave();
    bool isSaving() const { return m_saving; }

private:
    QWidget* buildForm();
    void showState();
    void showBranches();
    void showMatrix();
    void setSelectAll(bool value);
    QCoro::Task<void> save();

    state::ProviderContainer& m_container;
    std::optional<StaffUser> m_user;
    UserRoleMatrix m_matrix;
    state::WatchHandle m_businessWatch;
    state::WatchHandle m_branchWatch;
    QStackedWidget* m_area = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_branchBox = nullptr;
    QStackedWidget* m_branchStack = nullptr;
    QComboBox* m_branchSelector = nullptr;
    QLabel* m_branchError = nullptr;
    PosModernTextField* m_name = nullptr;
    PosModernTextField* m_email = nullptr;
    PosModernTextField* m_password = nullptr;
    QToolButton* m_eye = nullptr;
    QCheckBox* m_selectAllBox = nullptr;
    PermissionGrid* m_grid = nullptr;
    QPushButton* m_save = nullptr;
    QList<BranchData> m_branches;
    std::optional<BranchData> m_selectedBranch;
    bool m_passwordHidden = true;
    bool m_branchPreselected = false;
    bool m_selectAll = false;
    bool m_saving = false;
};

} // namespace orvella::users
