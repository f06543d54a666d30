/*
 * Hands a local file or folder to the desktop in one of two ways, settled at construction: a URL
 * function or an opener program. Both open() and openFolder() check the path, make an absolute
 * file URL of it, and use m_openUrl when it is set, else runOpener(). Running the program blocks
 * the calling thread until it ends or the bound passes.
 */
#include "core/platform/desktop_file_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>

namespace orvella {

Q_LOGGING_CATEGORY(lcFileOpener, "orvella.file_opener")

namespace {

// The desktop's opener program where the desktop has one to run, else empty.
QString desktopOpenerProgram()
{
#if defined(Q_OS_LINUX)
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
#else
    return {};
#endif
}

} // namespace

DesktopFileOpener::DesktopFileOpener(QObject* parent)
    : FileOpener(parent)
    , m_program(desktopOpenerProgram())
{
    // With no program, as off Linux or where xdg-open is not found, the URL function takes over.
    // It is set only then, since a filled m_openUrl would win over the program.
    if (m_program.isEmpty())
        m_openUrl = UrlOpener(&QDesktopServices::openUrl);
}

// An empty openUrl is replaced by the default, because open() would take it to mean "run the
// program" and there is none here.
DesktopFileOpener::DesktopFileOpener(UrlOpener openUrl, QObject* parent)
    : FileOpener(parent)
    , m_openUrl(openUrl ? std::move(openUrl) : UrlOpener(&QDesktopServices::openUrl))
{
}

DesktopFileOpener::DesktopFileOpener(QString program, QStringList arguments, std::chrono::milliseconds bound,
                                     QObject* parent)
    : FileOpener(parent)
    , m_program(std::move(program))
    , m_arguments(std::move(arguments))
    , m_bound(bound)
{
}

QUrl DesktopFileOpener::urlFor(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {};
    return QUrl::fromLocalFile(info.absoluteFilePath());
}

bool DesktopFileOpener::open(const QString& path)
{
    const QUrl url = urlFor(path);
    if (url.isEmpty()) {
        qCWarning(lcFileOpener) << "no such file to open";
        return false;
    }
    const bool ok = m_openUrl ? m_openUrl(url) : runOpener(url);
    if (!ok)
        qCWarning(lcFileOpener) << "the desktop could not open the file";
    return ok;
}

bool DesktopFileOpener::openFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir())
        return false;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    return m_openUrl ? m_openUrl(url) : runOpener(url);
}

bool DesktopFileOpener::runOpener(const QUrl& url)
{
    // Parented to the opener, so that one still running at the bound goes on running and is
    // reaped when it ends.
    auto* process = new QProcess(this);
    process->setProgram(m_program);
    // The path is one list entry, so spaces in it do not split it: "/tmp/a b.pdf" arrives as a
    // single argument, after those in m_arguments.
    process->setArguments(m_arguments + QStringList{url.toLocalFile()});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // A program that fails to start never emits finished, so the process is deleted here instead.
    // After a crash finished does follow, and deleting is left to it.
    connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    process->start();
    // Each of the two waits has the whole bound: with 3000 ms the call can block for nearly 6
    // seconds if the start is slow as well.
    if (!process->waitForStarted(int(m_bound.count()))) {
        qCWarning(lcFileOpener) << "the opener did not start:" << process->errorString();
        return false;
    }
    if (!process->waitForFinished(int(m_bound.count()))) {
        qCWarning(lcFileOpener) << "the opener has not answered yet";
        return false;
    }
    // The process can still be read although finished has asked for its deletion: deleteLater()
    // acts only once control is back in the event loop. The exit code has a meaning only after a
    // normal exit, hence both tests.
    const bool taken = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    if (!taken)
        qCWarning(lcFileOpener) << "the opener ended with" << process->exitCode();
    return taken;
}

} // namespace orvella
