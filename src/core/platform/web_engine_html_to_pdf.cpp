/*
 * Turns HTML into PDF bytes with a hidden, script-free web page. render() loads the document
 * inline or, when it is large, from a temporary file, waits for loadFinished, then prints and
 * waits for PdfResult to pass on the callback's bytes. Each wait has its own time limit, and a
 * timeout, a failure or an empty result ends in a PlatformError.
 */
#include "core/platform/web_engine_html_to_pdf.h"

#include "core/platform/platform_error.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QFile>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QCoroSignal>

#include <memory>

namespace orvella {

namespace {

// Carries printToPdf's callback result as a signal.
class PdfResult final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void ready(const QByteArray& pdf);
};

// setHtml goes through a data URL, which is limited to 2 MB; larger documents go via a file.
constexpr qsizetype kInlineLimit = 1'500'000;

} // namespace

WebEngineHtmlToPdf::WebEngineHtmlToPdf(QObject* parent)
    : HtmlToPdf(parent)
{
}

QCoro::Task<QByteArray> WebEngineHtmlToPdf::render(QString html, QPageLayout layout)
{
    // Declared before the page so that it is destroyed after it; a page must not outlive its
    // profile.
    auto profile = std::make_unique<QWebEngineProfile>(); // off the record
    auto page = std::make_unique<QWebEnginePage>(profile.get());
    QWebEngineSettings* settings = page->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);

    const auto timeout = m_timeout;
    // Set up before the load is requested, so the signal cannot pass before anyone listens.
    auto loaded = qCoro(page.get(), &QWebEnginePage::loadFinished, timeout);
    // Must last until the load has ended, since its destructor deletes the document.
    QTemporaryDir dir;
    const QByteArray utf8 = html.toUtf8();
    // Compares UTF-8 bytes, not characters; exactly 1,500,000 bytes already goes through the file.
    if (utf8.size() < kInlineLimit) {
        page->setHtml(html, QUrl(QStringLiteral("about:blank")));
    } else {
        QFile file(dir.filePath(QStringLiteral("document.html")));
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(utf8) != utf8.size())
            throw PlatformError(QStringLiteral("The document could not be prepared for PDF."));
        file.close();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        page->load(QUrl::fromLocalFile(file.fileName()));
    }
    const auto ok = co_await std::move(loaded);
    // An empty optional means the time ran out; a false value inside it means the load failed.
    if (!ok.has_value())
        throw PlatformError(QStringLiteral("The document took too long to load."));
    if (!*ok)
        throw PlatformError(QStringLiteral("The document could not be loaded."));

    PdfResult result;
    auto ready = qCoro(&result, &PdfResult::ready, timeout);
    // The callback may run after a timeout has destroyed result; the guard is null by then.
    QPointer<PdfResult> guard(&result);
    page->printToPdf(
        [guard](const QByteArray& pdf) {
            if (guard)
                Q_EMIT guard->ready(pdf);
        },
        layout);
    const auto pdf = co_await std::move(ready);
    if (!pdf.has_value())
        throw PlatformError(QStringLiteral("The PDF took too long to make."));
    if (pdf->isEmpty())
        throw PlatformError(QStringLiteral("The PDF could not be made."));
    co_return *pdf;
}

} // namespace orvella

#include "web_engine_html_to_pdf.moc"
