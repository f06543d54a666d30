#pragma once

#include "core/platform/share_service.h"

#include <QUrl>

#include <functional>

namespace orvella {

// Share on the desktop: the user saves a copy of the file where they choose, or has its
// folder shown in the file manager. A copy is written beside the chosen file and only then
// put in its place, so a copy that fails leaves a file already there as it was. Text goes to
// the clipboard.
class DesktopShareService final : public ShareService
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopShareService)
public:
    enum class Choice { SaveCopy, RevealFolder, Cancel };
    struct Hooks
    {
        // What to do with the file (default: a message box).
        std::function<Choice(const QString& path, const QString& subject)> choose;
        // Where to save the copy, or empty when cancelled (default: a save dialog).
        std::function<QString(const QString& suggestedPath)> savePath;
        // Default: QDesktopServices::openUrl.
        std::function<bool(const QUrl&)> openUrl;
    };

    explicit DesktopShareService(Hooks hooks = {}, QObject* parent = nullptr);

    ShareOutcome shareFile(const QString& path, const QString& mimeType, const QString& subject) override;
    bool shareText(const QString& text, const QString& subject) override;

private:
    Hooks m_hooks;
};

} // namespace orvella
