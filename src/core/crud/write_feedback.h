#pragma once

#include "core/crud/loading_overlay_port.h"

#include <QCoroTask>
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

    // Called once before a write leaves. The click that started it is one press: the second
    // press of its double click sends nothing more. When an earlier write from this page may
    // have been recorded (its sentence still stands on the page), asks `question` first and
    // gives false when the user does not send it again. Without a page: true.
    virtual QCoro::Task<bool> beginWrite(QString question)
    {
        Q_UNUSED(question);
        co_return true;
    }

    // A write that got no answer and may have been recorded: the page keeps `text` until the
    // user acts on it (sends again or puts it away). False when there is no page to keep it
    // on: the caller tells it as any failure.
    virtual bool showUnconfirmed(const QString& text)
    {
        Q_UNUSED(text);
        return false;
    }
};

} // namespace orvella::crud
