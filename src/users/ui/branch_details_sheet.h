#pragma once

#include "users/logic/branch_list_model.h"

#include <QWidget>

namespace orvella::users {

// The details of a branch in a bottom sheet: a header with a shop icon, "View Details" and a
// close button ("branchDetailsClose"), a divider, then label-value rows (KeyValueRow) for the
// name, phone, e-mail and address ("n/a" when absent) and the opening balance (its text form,
// "0" when absent); below them, only for a description that is not empty, "Description" and
// the description ("branchDetailsDescription").
class BranchDetailsSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BranchDetailsSheet)
public:
    explicit BranchDetailsSheet(const BranchData& branch, QWidget* parent = nullptr);

    // Opens the sheet over context's window; it closes with its button, Escape or a tap
    // outside.
    static void open(QWidget* context, const BranchData& branch);

Q_SIGNALS:
    void closeRequested();
};

} // namespace orvella::users
