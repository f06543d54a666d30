/*
 * Renders an HTML string to PDF bytes in a hidden web page, with a time limit on each wait.
 * render() strips refresh tags, picks inline or file delivery by size, then builds a throwaway
 * profile and page around one RequestRule. RequestFilter checks the page's requests against that
 * rule and records refused ones in m_blocked, while PrintPage turns away later main-frame
 * navigations. Loading and printing each store their outcome in a shared optional that render()
 * tests after waiting: if it is still empty, time ran out.
 */
#include "core/platform/web_engine/web_engine_html_to_pdf.h"

#include "core/platform/platform_error.h"
#include "core/platform/signal_or_timeout.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace orvella {

Q_LOGGING_CATEGORY(lcHtmlToPdf, "orvella.html_to_pdf")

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

// What a rendering page may load: inline data, the document itself, and the allowed origin.
struct RequestRule
{
    // Left empty, it allows no http or https request at all.
    QUrl allowedOrigin;
    QUrl document; // the document's own file, when it is read from one

    bool allows(const QUrl& url) const
    {
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("data"))
            return true;
        if (scheme == QLatin1String("about"))
            return url.path() == QLatin1String("blank");
        // The fragment is dropped first, so a jump to an anchor inside the document still matches
        // its file.
        if (!document.isEmpty() && url.adjusted(QUrl::RemoveFragment) == document)
            return true;
        if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && allowedOrigin.isValid()
            && !allowedOrigin.isEmpty()) {
            // Scheme, host and port must all agree. Ports left out are filled in first, so https
            // without a port and https with :443 both compare as 443, while http on the same host
            // fails on the scheme.
            return scheme == allowedOrigin.scheme().toLower()
                && url.host().compare(allowedOrigin.host(), Qt::CaseInsensitive) == 0
                && url.port(defaultPort(scheme)) == allowedOrigin.port(defaultPort(allowedOrigin.scheme().toLower()));
        }
        return false;
    }
    static int defaultPort(const QString& scheme) { return scheme == QLatin1String("https") ? 443 : 80; }
};

class RequestFilter final : public QWebEngineUrlRequestInterceptor
{
public:
    // Keeps a reference to the caller's list, which must outlive the filter.
    RequestFilter(RequestRule rule, QStringList& blocked)
        : m_rule(std::move(rule))
        , m_blocked(blocked)
    {
    }
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (m_rule.allows(info.requestUrl()))
            return;
        info.block(true);
        m_blocked << info.requestUrl().toString();
        // The query and user info are left out of the log line, as they can carry private values.
        qCInfo(lcHtmlToPdf).noquote() << QStringLiteral("Blocked a request of the printed document: ")
                + info.requestUrl().toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
    }

private:
    RequestRule m_rule;
    QStringList& m_blocked;
};

// A page that goes nowhere after its document: no redirects, refreshes, links or frames
// outside what the rule allows.
class PrintPage final : public QWebEnginePage
{
public:
    PrintPage(QWebEngineProfile* profile, RequestRule rule)
        : QWebEnginePage(profile)
        , m_rule(std::move(rule))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (isMainFrame) {
            // The first main-frame navigation is taken to be the document itself, so one page
            // object can serve one document only.
            if (m_documentLoaded)
                return false;
            m_documentLoaded = true;
            return true;
        }
        Q_UNUSED(url);
        // Frames are let through here; what they fetch is still judged by RequestFilter on the
        // profile.
        return true;
    }

private:
    RequestRule m_rule;
    bool m_documentLoaded = false;
};

void lockDown(QWebEngineSettings* settings)
{
    using S = QWebEngineSettings;
    for (S::WebAttribute off :
         { S::JavascriptEnabled, S::JavascriptCanOpenWindows, S::JavascriptCanAccessClipboard, S::JavascriptCanPaste,
           S::LocalStorageEnabled, S::LocalContentCanAccessRemoteUrls, S::LocalContentCanAccessFileUrls,
           S::PluginsEnabled, S::AutoLoadIconsForPage, S::TouchIconsEnabled, S::HyperlinkAuditingEnabled,
           S::ErrorPageEnabled, S::WebGLEnabled, S::Accelerated2dCanvasEnabled, S::AllowRunningInsecureContent,
           S::AllowGeolocationOnInsecureOrigins, S::AllowWindowActivationFromJavaScript, S::ScreenCaptureEnabled,
           S::DnsPrefetchEnabled, S::PdfViewerEnabled, S::NavigateOnDropEnabled, S::FullScreenSupportEnabled })
        settings->setAttribute(off, false);
    settings->setAttribute(S::WebRTCPublicInterfacesOnly, true);
    // Without this, background colours and images would be missing from the PDF.
    settings->setAttribute(S::PrintElementBackgrounds, true);
    settings->setUnknownUrlSchemePolicy(S::DisallowUnknownUrlSchemes);
}

} // namespace

WebEngineHtmlToPdf::WebEngineHtmlToPdf(QObject* parent)
    : QObject(parent)
{
}

// The arguments are taken by value because the coroutine still needs them after it suspends. The
// filter writes into m_blocked during the waits, so this object must stay alive until the task
// ends.
QCoro::Task<QByteArray> WebEngineHtmlToPdf::render(QString html, QPageLayout layout, QUrl allowedOrigin)
{
    m_blocked.clear();
    // A refresh would replace the document (and, refused, it stops the load from ending).
    static const QRegularExpression refresh(QStringLiteral("<meta\\b[^>]*http-equiv\\s*=\\s*[\"']?\\s*refresh[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    html.remove(refresh);
    // Lives in the coroutine frame, so the folder and the document in it are removed when render
    // ends, by return or by exception.
    QTemporaryDir dir;
    RequestRule rule { allowedOrigin, {} };
    const QByteArray utf8 = html.toUtf8();
    // The size is counted in UTF-8 bytes, not characters: 800,000 two-byte characters make
    // 1,600,000 bytes and go through the file.
    const bool inline_ = utf8.size() < kInlineLimit;
    QString documentPath;
    if (!inline_) {
        documentPath = QDir(dir.path()).filePath(QStringLiteral("document.html"));
        QFile file(documentPath);
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(utf8) != utf8.size())
            throw PlatformError(QStringLiteral("The document could not be prepared for PDF."));
        // Closing flushes the buffered bytes, so the page reads the whole document.
        file.close();
        // Must be set before the filter and the page copy the rule, or the document's own file
        // would be blocked.
        rule.document = QUrl::fromLocalFile(documentPath);
    }

    // The filter outlives the profile that consults it.
    RequestFilter filter(rule, m_blocked);
    auto profile = std::make_unique<QWebEngineProfile>(); // off the record
    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    profile->setUrlRequestInterceptor(&filter);
    // Declared after its profile so that it is destroyed first on every exit, including a throw; a
    // page must not outlive its profile.
    auto page = std::make_unique<PrintPage>(profile.get(), rule);
    lockDown(page->settings());

    // Copied once, so a later setTimeout does not affect this render. It applies to loading and
    // printing separately: with 30 seconds, the two waits can take 60 in total.
    const auto timeout = m_timeout;
    // Each outcome is kept by a connection made before the request, so an answer given at once
    // is seen too; the wait only ends the waiting.
    auto ok = std::make_shared<std::optional<bool>>();
    QObject::connect(page.get(), &QWebEnginePage::loadFinished, page.get(), [ok](bool loaded) {
        if (!ok->has_value())
            *ok = loaded;
    });
    if (inline_)
        page->setHtml(html, QUrl()); // no base address for relative references
    else
        page->load(rule.document);
    if (!ok->has_value())
        co_await SignalOrTimeout(page.get(), &QWebEnginePage::loadFinished, timeout);
    // Three states: empty means no answer in time, false a failed load, true a loaded page.
    if (!ok->has_value())
        throw PlatformError(QStringLiteral("The document took too long to load."));
    if (!**ok)
        throw PlatformError(QStringLiteral("The document could not be loaded."));

    PdfResult result;
    auto pdf = std::make_shared<std::optional<QByteArray>>();
    // A late callback may come after result is gone. The guard is then null and nothing is
    // emitted, while the shared pointer keeps the storage for the bytes valid.
    QPointer<PdfResult> guard(&result);
    page->printToPdf(
        [guard, pdf](const QByteArray& bytes) {
            if (!pdf->has_value())
                *pdf = bytes;
            if (guard)
                Q_EMIT guard->ready(bytes);
        },
        layout);
    if (!pdf->has_value())
        co_await SignalOrTimeout(&result, &PdfResult::ready, timeout);
    // The page goes before the filter is detached, so no request of a living page passes
    // unfiltered.
    page.reset();
    profile->setUrlRequestInterceptor(nullptr);
    if (!pdf->has_value())
        throw PlatformError(QStringLiteral("The PDF took too long to make."));
    // printToPdf reports failure by passing empty bytes.
    if ((*pdf)->isEmpty())
        throw PlatformError(QStringLiteral("The PDF could not be made."));
    co_return **pdf;
}

} // namespace orvella

#include "web_engine_html_to_pdf.moc"
