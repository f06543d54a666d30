#pragma once

#include <QString>

namespace orvella::printing {

// What printing tells the user: the global loading overlay's busy state and its notices, and
// plain toasts. The composition root binds it to the real overlay; tests record the calls.
class PrintFeedback {
public:
    virtual ~PrintFeedback() = default;
    // The busy indicator with a status text ("Printing Barcodes...").
    virtual void showBusy(const QString& status) = 0;
    // Hides the busy indicator or notice, if one shows.
    virtual void dismiss() = 0;
    virtual void showInfo(const QString& text) = 0;
    virtual void showSuccess(const QString& text) = 0;
    virtual void showError(const QString& text) = 0;
    virtual void showToast(const QString& text) = 0;
};

} // namespace orvella::printing
