#pragma once

#include <QByteArray>
#include <QObject>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QCoroTask>

#include <chrono>

namespace orvella {

// HTML to PDF through an off-the-record QWebEnginePage that is never shown. Scripts, plugins,
// storage, caches and link prefetching are off; every request but one to the allowed origin
// (and inline data) is blocked, and so is every navigation after the document's own. The
// document is handed over inline, without a base address; one too large for that is read
// from a private temporary folder that holds nothing else, and still reaches no other file.
// Only the HTML-to-PDF helper program runs it, so that the program itself never loads the web
// engine.
class WebEngineHtmlToPdf final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebEngineHtmlToPdf)
public:
    explicit WebEngineHtmlToPdf(QObject* parent = nullptr);
    // Throws PlatformError when the page does not load or gives no PDF in time.
    QCoro::Task<QByteArray> render(QString html, QPageLayout layout, QUrl allowedOrigin = {});

    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    // The addresses the last render refused (for the developer log and tests).
    const QStringList& blockedRequests() const { return m_blocked; }

private:
    std::chrono::milliseconds m_timeout{30000};
    QStringList m_blocked;
};

} // namespace orvella
