/*
 * Turns bytes from one descriptor into jobs and writes an answer for each rendered job to another.
 * The notifier calls readJobs(), which feeds the frame reader and queues whole jobs. The coroutine
 * work() drains that queue one job at a time, and the event loop can read more input while it
 * awaits the engine. m_working keeps a second work() from starting and, with m_inputEnded, decides
 * when the application may quit.
 */
#include "pdf_job_server.h"

#include <QCoreApplication>

#include <cerrno>
#include <unistd.h>

PdfJobServer::PdfJobServer(int input, int output, QObject* parent)
    : QObject(parent)
    , m_input(input)
    , m_output(output)
    , m_notifier(input, QSocketNotifier::Read)
{
    connect(&m_notifier, &QSocketNotifier::activated, this, &PdfJobServer::readJobs);
}

void PdfJobServer::readJobs()
{
    char buffer[65536];
    const ssize_t n = ::read(m_input, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    // Zero means the end of the input, a negative count a real error. The notifier is switched off
    // because a descriptor at its end stays readable and would keep firing. Jobs already queued
    // are kept, and work() answers them before quitting.
    if (n <= 0) {
        m_notifier.setEnabled(false);
        m_inputEnded = true;
        quitWhenIdle();
        return;
    }
    m_reader.append(QByteArray(buffer, qsizetype(n)));
    while (std::optional<orvella::pdf_helper::Job> job = m_reader.nextJob())
        m_jobs.push_back(std::move(*job));
    if (m_reader.broken()) {
        // Nothing more can be read in step with the program: stop taking jobs.
        m_notifier.setEnabled(false);
        m_inputEnded = true;
        m_jobs.clear();
        quitWhenIdle();
        return;
    }
    if (!m_working && !m_jobs.empty()) {
        // A QCoro task starts at once and goes on after its Task object is dropped; jobs that
        // arrive later are picked up by its loop.
        [[maybe_unused]] auto running = work();
    }
}

QCoro::Task<void> PdfJobServer::work()
{
    m_working = true;
    while (!m_jobs.empty()) {
        orvella::pdf_helper::Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        orvella::pdf_helper::Answer answer;
        answer.id = job.id;
        m_engine.setTimeout(std::chrono::milliseconds(job.timeoutMs));
        try {
            QString html = QString::fromUtf8(job.html);
            // Frees the encoded copy, so that a large document is not held twice during the
            // render.
            job.html = QByteArray();
            answer.pdf = co_await m_engine.render(std::move(html), job.layout, job.allowedOrigin);
            answer.ok = true;
        } catch (const std::exception& error) {
            // A failed render is answered too, and the loop goes on to the next job.
            answer.error = QString::fromUtf8(error.what());
        }
        answer.blockedRequests = m_engine.blockedRequests();
        send(answer);
    }
    m_working = false;
    quitWhenIdle();
}

void PdfJobServer::send(const orvella::pdf_helper::Answer& answer)
{
    const QByteArray bytes = orvella::pdf_helper::encodeAnswer(answer);
    // write() may take fewer bytes than it is given, so the rest is sent from where it stopped.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(m_output, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The program has gone: nobody is left to answer.
            QCoreApplication::exit(1);
            return;
        }
        written += n;
    }
}

void PdfJobServer::quitWhenIdle()
{
    if (m_inputEnded && !m_working)
        QCoreApplication::quit();
}
