#pragma once

#include "core/runtime/core_fwd.h"
#include "users/logic/branch_list_model.h"
#include "users/logic/branch_repo.h"

#include <QCoroTask>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvella::users {

// The branch form: creates a branch, or edits branchData. Six fields (name, phone, e-mail,
// address, opening balance with digits only, description), "Reset" (empties them all) and
// "Save" / "Update". Saving checks the name (trimmed, required), then the right
// ("branches.create" / "branches.update"), sends the trimmed values and waits for the answer
// with the save button disabled. A success closes the form; a failure keeps what was typed.
//
// Object names: "branchNameField", "branchPhoneField", "branchEmailField",
// "branchAddressField", "branchBalanceField", "branchDescriptionField", "branchNameError",
// "branchResetButton", "branchSaveButton".
class AddAndEditBranch final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddAndEditBranch)
public:
    explicit AddAndEditBranch(state::ProviderContainer& container,
        std::optional<BranchData> branchData = std::nullopt, QWidget* parent = nullptr);

    bool isEdit() const { return m_branch.has_value(); }
    // Shows the name's message and says whether the form may be saved.
    bool validateAndSave();
    void resetForm();
    // The trimmed values as they would be sent.
    BranchFields fields() const;
    bool isSaving() const { return m_saving; }

private:
    QCoro::Task<void> save();

    state::ProviderContainer& m_container;
    std::optional<BranchData> m_branch;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_balance = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLabel* m_nameError = nullptr;
    QPushButton* m_save = nullptr;
    bool m_saving = false;
};

} // namespace orvella::users
