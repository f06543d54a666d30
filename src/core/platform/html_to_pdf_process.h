#pragma once

#include "core/platform/html_to_pdf.h"
#include "core/platform/pdf_helper/html_to_pdf_wire.h"

#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <map>

namespace orvella {

// HTML to PDF in a helper program of ours (OrvellaPdfHelper, installed beside the program), so
// that the program itself never loads the web engine or OpenGL: the helper renders with the web
// engine under the same rules (scripts off, no local files, only the allowed origin). It is
// started on the first print and stopped once it has been idle for a minute. A helper that cannot
// be started, stops, or does not answer in time fails the print with a message (and is started
// anew for the next one); the program goes on.
class HtmlToPdfProcess final : public HtmlToPdf {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HtmlToPdfProcess)
public:
    static constexpr char kHelperName[] = "OrvellaPdfHelper";
    // The failure texts of the helper itself (the page's own failures come from the helper).
    static QString cannotStartText();
    static QString stoppedText();
    static QString noAnswerText();

    // program: the helper's path; arguments are passed to it.
    explicit HtmlToPdfProcess(QString program, QStringList arguments = {}, QObject* parent = nullptr);
    ~HtmlToPdfProcess() override;

    // The helper beside the running program.
    static QString besideProgram();

    // Throws PlatformError with the page's failure text, or one of the helper's above.
    QCoro::Task<QByteArray> render(QString html, QPageLayout layout, QUrl allowedOrigin = {}) override;

    // How long the page may take to load, and then to give its PDF; the answer is awaited for
    // both and a margin for the helper's start.
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    // What the helper may take on top of that to start (15 s).
    void setStartAllowance(std::chrono::milliseconds allowance) { m_startAllowance = allowance; }
    // How long the helper is kept running after its last answer.
    void setIdleTimeout(std::chrono::milliseconds timeout);
    bool isRunning() const;
    // The helper's process id while it runs, else 0.
    qint64 helperProcessId() const;
    // The addresses the last render refused (for the developer log and tests).
    const QStringList& blockedRequests() const { return m_blocked; }

private:
    class Pending;

    bool ensureStarted();
    void readAnswers();
    void helperEnded();
    void failPending(const QString& text);
    void retire(bool kill);

    QString m_program;
    QStringList m_arguments;
    std::chrono::milliseconds m_timeout { 30000 };
    std::chrono::milliseconds m_startAllowance { 15000 };
    QPointer<QProcess> m_process;
    pdf_helper::FrameReader m_reader { pdf_helper::FrameReader::Kind::Answer };
    std::map<quint32, QPointer<Pending>> m_pending;
    quint32 m_nextId = 0;
    QTimer m_idle;
    QStringList m_blocked;
};

} // namespace orvella
