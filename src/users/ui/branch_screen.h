#pragma once

#include "core/runtime/core_fwd.h"

#include <QWidget>

#include <functional>

namespace orvella::users {

// What the branch hub opens of other subsystems.
struct BranchScreenHooks {
    // The reports menu; unset: a labelled stand-in page ("branchReportsStandIn").
    std::function<QWidget*()> reports;
};

// The branch hub (route "/branch", the shell's "Branches"): a title bar with a shop icon and
// "Branch", and three cards, each pushing its page on the navigator that holds the hub:
// "Branch List" ("branchListCard"), "Role & Permission" ("rolePermissionCard", the staff
// list) and "Reports" ("branchReportsCard"). The hub checks no right; the pages check theirs.
// Tab moves between the cards, Return or Space opens one.
class BranchScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BranchScreen)
public:
    BranchScreen(
        state::ProviderContainer& container, BranchScreenHooks hooks = {}, QWidget* parent = nullptr);

private:
    state::ProviderContainer& m_container;
    BranchScreenHooks m_hooks;
};

} // namespace orvella::users
