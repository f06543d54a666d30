// The HTML-to-PDF helper: the program starts it on its first HTML print and sends it jobs on its
// standard input; it answers on its standard output. It keeps the web engine (and the OpenGL it
// wants) out of the program itself.
#include "pdf_job_server.h"

#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The answers get a descriptor of their own; anything a library prints goes to the log.
    const int answers = ::dup(STDOUT_FILENO);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    if (answers < 0)
        return 2;
    // Nothing is ever shown: no window system is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Chromium's sandbox refuses to start for the root user; any other user keeps it.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Printing needs no GPU: the page is drawn in software, without a GPU process.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    for (const QByteArray& flag :
        { QByteArrayLiteral("--disable-gpu"), QByteArrayLiteral("--disable-gpu-compositing") }) {
        if (!flags.split(' ').contains(flag))
            flags += (flags.isEmpty() ? "" : " ") + flag;
    }
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    // The web engine's page needs shared GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("OrvellaPdfHelper"));
    QGuiApplication::setOrganizationName(QStringLiteral("Orvella"));
    PdfJobServer server(STDIN_FILENO, answers);
    return QGuiApplication::exec();
}
