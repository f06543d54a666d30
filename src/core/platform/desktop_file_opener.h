#pragma once

#include "core/platform/file_opener.h"

#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>

namespace orvella {

// Opens a file with the desktop's default application: the absolute path goes to the desktop
// as one file URL, or as one argument of its opener program. No shell and no command line is
// ever built from it.
//
// On Linux the desktop's opener program (xdg-open) is run and its exit code awaited, within a
// bound: the file counts as taken only when the opener ends in time with success. An opener
// that fails (as xdg-open does on a desktop with no viewer for the file), crashes, cannot be
// started or is still running at the bound leaves the file "not opened", so that the caller
// says where it was saved. An opener still running is left to run (never killed). Elsewhere
// the desktop services take the URL, and their answer counts.
class DesktopFileOpener final : public FileOpener
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopFileOpener)
public:
    using UrlOpener = std::function<bool(const QUrl&)>;
    static constexpr std::chrono::milliseconds kOpenerBound{3000};

    // The platform's way: the opener program on Linux, else QDesktopServices::openUrl.
    explicit DesktopFileOpener(QObject* parent = nullptr);
    // openUrl takes the file URL; its answer counts.
    explicit DesktopFileOpener(UrlOpener openUrl, QObject* parent = nullptr);
    // Runs program with arguments and then the file's absolute path, and waits at most bound
    // for its exit code.
    DesktopFileOpener(QString program, QStringList arguments, std::chrono::milliseconds bound = kOpenerBound,
                      QObject* parent = nullptr);

    // False for an empty path, a missing file or a folder, and when the desktop refuses.
    bool open(const QString& path) override;
    // The same for an existing folder.
    bool openFolder(const QString& folder) override;

    // The URL that open() hands over, or an empty URL when the path is refused.
    static QUrl urlFor(const QString& path);

private:
    bool runOpener(const QUrl& url);

    UrlOpener m_openUrl;
    QString m_program;
    QStringList m_arguments;
    std::chrono::milliseconds m_bound{kOpenerBound};
};

} // namespace orvella
