#pragma once

#include <QWidget>

#include <functional>

namespace orvella {

namespace state {
class ProviderContainer;
} // namespace state

// What the prompt gives the branch list it shows.
struct BranchPromptHost
{
    // The container of the screen that asked (the branch list and the business record).
    state::ProviderContainer* container = nullptr;
    // Ends the prompt: closes the sheet. The list calls it once the user has switched into
    // (or out of) a branch.
    std::function<void()> close;
    // Closes the sheet and opens page where the prompt was asked (the branch form of a card's
    // "Edit"); deletes page when there is nowhere to open it.
    std::function<void(QWidget* page)> openPage;
};

// The sheet that asks the user to switch to a branch: a drag handle, the text "You have to
// switch a branch for this action." and the branch list (with an empty search text), on which
// the user can switch.
class BranchPromptSheet final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BranchPromptSheet)
public:
    // Makes the branch list shown in the sheet, given the prompt's host and its parent.
    using BranchListFactory = std::function<QWidget*(const BranchPromptHost& host, QWidget* parent)>;

    explicit BranchPromptSheet(BranchPromptHost host = {}, QWidget* parent = nullptr);

    // The branches feature installs its list here; without one the sheet shows an empty
    // placeholder named "branchListPlaceholder".
    static void setBranchListFactory(BranchListFactory factory);
};

} // namespace orvella
