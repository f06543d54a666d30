#pragma once

#include <QCoroTask>

class QWidget;

namespace orvella::parties {

// The party list's delete confirmation: the title "Delete", "Are you sure you want to delete
// this party?", "Cancel" ("partyDeleteCancel") and a red "Delete" ("partyDeleteConfirm").
class PartyDeleteDialog final
{
public:
    PartyDeleteDialog() = delete;

    // Opens the dialog over context's window: true only when "Delete" is pressed; "Cancel", a
    // tap outside, Escape or the window going away give false.
    static QCoro::Task<bool> confirm(QWidget* context);
};

} // namespace orvella::parties
