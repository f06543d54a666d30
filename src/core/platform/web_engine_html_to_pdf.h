#pragma once

#include "core/platform/html_to_pdf.h"

#include <chrono>

namespace orvella {

// HTML to PDF through an off-the-record QWebEnginePage with JavaScript off.
class WebEngineHtmlToPdf final : public HtmlToPdf
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WebEngineHtmlToPdf)
public:
    explicit WebEngineHtmlToPdf(QObject* parent = nullptr);
    // Throws PlatformError when the page does not load or gives no PDF in time.
    QCoro::Task<QByteArray> render(QString html, QPageLayout layout) override;

    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
    std::chrono::milliseconds m_timeout{30000};
};

} // namespace orvella
