#pragma once

#include "core/crud/write_feedback.h"
#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace orvella::crud {

// How a write began: the session it goes out with, or none when it ends before it leaves.
struct WriteStart {
    ClientSession* session = nullptr;
    // The page asked whether to send again over a write that may have been recorded and the user
    // said no (session is then null).
    bool declined = false;
};

// Readies a write of the page that feedback reports to. Without a signed-in session the loading
// overlay goes and the red snack bar says errorPrefix and the error. When an earlier write from the
// page may have been recorded, the page asks resendQuestion first; a "no" dismisses the overlay
// and the write is declined.
QCoro::Task<WriteStart> startWrite(std::shared_ptr<WriteFeedback> feedback,
    state::ProviderContainer& container, QString errorPrefix, QString resendQuestion);

} // namespace orvella::crud
