#pragma once

#include "core/platform/pdf_helper/html_to_pdf_wire.h"
#include "core/platform/web_engine/web_engine_html_to_pdf.h"

#include <QObject>
#include <QSocketNotifier>

#include <deque>

// The helper's side of the wire: reads jobs from one file descriptor, renders them one after
// the other with the web engine and writes each answer to another. When its input ends it
// finishes the job at hand and quits the application.
class PdfJobServer final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PdfJobServer)
public:
    PdfJobServer(int input, int output, QObject* parent = nullptr);

private:
    void readJobs();
    QCoro::Task<void> work();
    void send(const orvella::pdf_helper::Answer& answer);
    void quitWhenIdle();

    int m_input;
    int m_output;
    QSocketNotifier m_notifier;
    orvella::pdf_helper::FrameReader m_reader { orvella::pdf_helper::FrameReader::Kind::Job };
    std::deque<orvella::pdf_helper::Job> m_jobs;
    orvella::WebEngineHtmlToPdf m_engine;
    bool m_working = false;
    bool m_inputEnded = false;
};
