#pragma once

#include "core/crud/loading_overlay_port.h"

#include <QString>

namespace orvella::crud {

// What a write reports to the page it was started from: the global loading overlay, snack
// bars and the closing of the form page. Pages give an implementation bound to themselves;
// once the page has gone, every call does nothing. Repositories take it as a
// std::shared_ptr so that it outlives the request.
class WriteFeedback : public LoadingOverlayPort {
public:
    enum class Tone {
        Plain, // the default look
        Success, // a success notice
        Error, // red: refusals and failures
    };

    // The global loading overlay (LoadingOverlayPort): showBusy, dismissBusy,
    // showOverlayNotice.

    // A snack bar over the page (4 seconds).
    virtual void showSnackBar(const QString& text, Tone tone) = 0;

    // Closes the form page the write was started from, with no result.
    virtual void closePage() = 0;
};

} // namespace orvella::crud
