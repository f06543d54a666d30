#pragma once

#include <QDir>
#include <QString>

namespace orvella {

// What the document flows tell the user while they save: the loading overlay with its status
// text, the success notice and the error notice. The UI layer implements it over the global
// overlay and toasts; tests record the calls.
class DocumentFeedback
{
public:
    virtual ~DocumentFeedback() = default;
    virtual void showStatus(const QString& text) = 0;
    virtual void showSuccess(const QString& text) = 0;
    virtual void showError(const QString& text) = 0;
    // Hides the loading overlay (nothing when none is shown).
    virtual void dismiss() = 0;
    // A file that no program opened: "Saved to <path>", long enough to read, with a way to
    // its folder where the UI has one. By default the success notice.
    virtual void showSaved(const QString& path)
    {
        showSuccess(QStringLiteral("Saved to ") + QDir::toNativeSeparators(path));
    }
};

} // namespace orvella
