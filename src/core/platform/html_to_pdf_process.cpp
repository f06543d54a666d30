/*
 * Renders HTML to PDF in a helper process, started on demand and kept for later jobs. render()
 * writes a numbered job to the helper and waits on a Pending object; readAnswers() matches answers
 * to jobs by id, so several can be under way at once. m_process is the helper in use: retire()
 * clears it before the process has gone, and the output and finish handlers compare against it to
 * tell a retired helper apart. A crash, broken output or a timeout fails the other waiting jobs
 * too, and the next render() starts a new helper.
 */
#include "core/platform/html_to_pdf_process.h"

#include "core/platform/platform_error.h"
#include "core/platform/signal_or_timeout.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QLoggingCategory>

namespace orvella {

Q_LOGGING_CATEGORY(lcPdfHelper, "orvella.pdf_helper")

namespace {
constexpr int kStartWaitMs = 10000;
constexpr int kStopWaitMs = 5000;
} // namespace

// One job waiting for its answer.
class HtmlToPdfProcess::Pending final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void settle(pdf_helper::Answer value)
    {
        // The first answer counts; a job already failed by failPending() ignores a late one.
        if (answer)
            return;
        answer = std::move(value);
        Q_EMIT settled();
    }
    std::optional<pdf_helper::Answer> answer;
Q_SIGNALS:
    void settled();
};

QString HtmlToPdfProcess::cannotStartText()
{
    return QStringLiteral("The HTML printing helper could not be started.");
}

QString HtmlToPdfProcess::stoppedText()
{
    return QStringLiteral("The HTML printing helper stopped before the PDF was made.");
}

QString HtmlToPdfProcess::noAnswerText()
{
    return QStringLiteral("The HTML printing helper did not answer in time.");
}

HtmlToPdfProcess::HtmlToPdfProcess(QString program, QStringList arguments, QObject* parent)
    : HtmlToPdf(parent)
    , m_program(std::move(program))
    , m_arguments(std::move(arguments))
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(std::chrono::minutes(1));
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (m_pending.empty())
            retire(false);
    });
}

HtmlToPdfProcess::~HtmlToPdfProcess()
{
    // The helper at work is asked to leave; one already let go of (or that lingers) is ended.
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        // Cut first, so that a finish during the waits below does not call back into this
        // half-destroyed object.
        process->disconnect(this);
        if (process->state() == QProcess::NotRunning)
            continue;
        if (process == m_process) {
            // At worst this helper holds up destruction for 4 s: 2 s to leave and 2 s after the
            // kill.
            process->closeWriteChannel();
            if (process->waitForFinished(2000))
                continue;
        }
        process->kill();
        process->waitForFinished(2000);
    }
}

QString HtmlToPdfProcess::besideProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kHelperName));
}

void HtmlToPdfProcess::setIdleTimeout(std::chrono::milliseconds timeout)
{
    m_idle.setInterval(timeout);
}

bool HtmlToPdfProcess::isRunning() const
{
    // A helper that is still starting counts as running.
    return m_process && m_process->state() != QProcess::NotRunning;
}

qint64 HtmlToPdfProcess::helperProcessId() const
{
    return isRunning() ? m_process->processId() : 0;
}

bool HtmlToPdfProcess::ensureStarted()
{
    if (isRunning())
        return true;
    // Lets go of a leftover process that has ended, so its finish is not taken for the new
    // helper's.
    retire(true);
    // A fresh reader, so that part of an answer from the old helper is not joined to the new one's
    // output.
    m_reader = pdf_helper::FrameReader(pdf_helper::FrameReader::Kind::Answer);
    auto* process = new QProcess(this);
    process->setProgram(m_program);
    process->setArguments(m_arguments);
    // Log text on standard error must not mix with the answers on standard output.
    process->setProcessChannelMode(QProcess::SeparateChannels);
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
        if (process == m_process)
            readAnswers();
    });
    connect(process, &QProcess::readyReadStandardError, this, [process] {
        // The web engine's own log, for the developer.
        const QByteArray text = process->readAllStandardError();
        for (const QByteArray& line : text.split('\n')) {
            if (!line.trimmed().isEmpty())
                qCDebug(lcPdfHelper).noquote() << QString::fromLocal8Bit(line);
        }
    });
    connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus status) {
        // The jobs now waiting may belong to a newer helper, so a retired one must not fail them.
        if (process != m_process) {
            process->deleteLater();
            return;
        }
        if (!m_pending.empty()) {
            qCWarning(lcPdfHelper).noquote()
                << QStringLiteral("The HTML printing helper ended (%1, %2) with a print pending.")
                       .arg(
                           status == QProcess::CrashExit ? QStringLiteral("crashed") : QStringLiteral("exit"))
                       .arg(code);
        }
        helperEnded();
    });
    // Set before start(), so the handlers recognise this process from its first signal.
    m_process = process;
    process->start();
    if (!process->waitForStarted(kStartWaitMs)) {
        qCWarning(lcPdfHelper).noquote()
            << QStringLiteral("The HTML printing helper could not be started: ") + process->errorString();
        // Cleared before the kill, so its finish takes the clean-up branch above.
        m_process = nullptr;
        process->kill();
        process->deleteLater();
        return false;
    }
    return true;
}

void HtmlToPdfProcess::readAnswers()
{
    m_reader.append(m_process->readAllStandardOutput());
    // One chunk of output may complete several answers.
    while (std::optional<pdf_helper::Answer> answer = m_reader.nextAnswer()) {
        const auto it = m_pending.find(answer->id);
        if (it != m_pending.end() && it->second)
            it->second->settle(std::move(*answer));
    }
    if (m_reader.broken()) {
        qCWarning(lcPdfHelper) << "The HTML printing helper gave an unreadable answer; it is stopped.";
        // The helper goes first: a job resumed by failPending() may lead to another render(),
        // which must not write to this process.
        retire(true);
        failPending(stoppedText());
    }
}

void HtmlToPdfProcess::helperEnded()
{
    if (m_process)
        m_process->deleteLater();
    m_process = nullptr;
    failPending(stoppedText());
}

void HtmlToPdfProcess::failPending(const QString& text)
{
    // Copied first: a settled job may resume and leave the map at once.
    const auto pending = m_pending;
    // Working on the copy also spares jobs that are added meanwhile for a new helper.
    for (const auto& [id, job] : pending) {
        if (job) {
            pdf_helper::Answer failed;
            failed.id = id;
            failed.error = text;
            job->settle(std::move(failed));
        }
    }
}

void HtmlToPdfProcess::retire(bool kill)
{
    m_idle.stop();
    QProcess* process = m_process;
    m_process = nullptr;
    if (!process)
        return;
    // Its end is no longer ours to report; it deletes itself once it has gone.
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    if (kill) {
        process->kill();
        return;
    }
    // The helper leaves when its input ends; one that lingers is made to.
    process->closeWriteChannel();
    // With the process as context, the callback is dropped if the process is deleted within these
    // 5 s.
    QTimer::singleShot(kStopWaitMs, process, [process] {
        if (process->state() != QProcess::NotRunning)
            process->kill();
    });
}

QCoro::Task<QByteArray> HtmlToPdfProcess::render(QString html, QPageLayout layout, QUrl allowedOrigin)
{
    // Idle time runs only while no job is waiting.
    m_idle.stop();
    if (!ensureStarted()) {
        if (m_pending.empty())
            m_idle.start();
        throw PlatformError(cannotStartText());
    }
    pdf_helper::Job job;
    job.id = ++m_nextId;
    job.html = html.toUtf8();
    // The coroutine keeps its parameters through the whole wait, so the text is released once it
    // is converted; the UTF-8 copy goes the same way after the write.
    html = QString();
    job.layout = std::move(layout);
    job.allowedOrigin = std::move(allowedOrigin);
    job.timeoutMs = qint32(m_timeout.count());
    QPointer<Pending> pending = new Pending(this);
    // Entered before the write, so an answer finds its job however early it comes.
    m_pending.emplace(job.id, pending);
    m_process->write(pdf_helper::encodeJob(job));
    job.html = QByteArray();

    QPointer<HtmlToPdfProcess> self(this);
    const quint32 id = job.id;
    // With an answer already there the signal has passed, and waiting for it would run into the
    // timeout.
    if (!pending->answer) {
        // Longer than the timeout sent with the job, which leaves the helper room to report its
        // own failure. A timeout of 30 s and an allowance of 10 s give 70 s.
        const auto waited = 2 * m_timeout + m_startAllowance;
        co_await SignalOrTimeout(pending.data(), &Pending::settled, waited);
    }
    // This object may have been destroyed during the wait, so no member is touched before this
    // check.
    if (!self)
        throw PlatformError(stoppedText());
    std::optional<pdf_helper::Answer> answer;
    if (pending) {
        answer = std::move(pending->answer);
        pending->deleteLater();
    }
    // Taken out before the branches below, so failPending() and the idle test see only the other
    // jobs.
    m_pending.erase(id);
    if (!answer) {
        // A helper that does not answer is taken to hang: it is stopped, and so fails every
        // other print waiting on it too.
        qCWarning(lcPdfHelper) << "The HTML printing helper did not answer in time; it is stopped.";
        retire(true);
        failPending(stoppedText());
        throw PlatformError(noAnswerText());
    }
    if (m_pending.empty())
        m_idle.start();
    if (!answer->ok)
        throw PlatformError(answer->error.isEmpty() ? stoppedText() : answer->error);
    // Set by successful renders only; a failed one leaves the earlier value.
    m_blocked = answer->blockedRequests;
    co_return std::move(answer->pdf);
}

} // namespace orvella

#include "html_to_pdf_process.moc"
