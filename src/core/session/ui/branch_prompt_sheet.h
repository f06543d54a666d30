#pragma once

#include <QWidget>

#include <functional>

namespace orvella {

// The sheet that asks the user to switch to a branch: a drag handle, the text "You have to
// switch a branch for this action." and the branch list (with an empty search text), on which
// the user can switch.
class BranchPromptSheet final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BranchPromptSheet)
public:
    // Makes the branch list shown in the sheet, given the search text and its parent.
    using BranchListFactory = std::function<QWidget*(const QString& searchText, QWidget* parent)>;

    explicit BranchPromptSheet(QWidget* parent = nullptr);

    // The branches feature installs its list here; without one the sheet shows an empty
    // placeholder named "branchListPlaceholder".
    static void setBranchListFactory(BranchListFactory factory);
};

} // namespace orvella
