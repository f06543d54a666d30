// The server's rendered invoice printed through the web engine: scripts never run, no local
// file is read, and only the configured server is reached.
#include "core/platform/web_engine_html_to_pdf.h"
#include "documents/pdf_reader.h"
#include "support/await_task.h"
#include "support/fake_response.h"
#include "support/fake_server.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace orvella;
using namespace orvella::test;

namespace {

QPageLayout a4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(56.69, 56.69, 56.69, 56.69),
                       QPageLayout::Point);
}

QString pdfText(const QByteArray& pdf)
{
    PdfReader reader(pdf);
    QString text;
    for (int i = 0; i < reader.pageCount(); ++i)
        text += reader.text(i);
    return text;
}

QByteArray png()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestHtmlPrint final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scriptsDoNotRun()
    {
        WebEngineHtmlToPdf renderer;
        const QString html = QStringLiteral(
            "<html><body><p id='t'>Printed as sent</p>"
            "<script>document.getElementById('t').textContent = 'Changed by a script';"
            "document.body.insertAdjacentHTML('beforeend', '<p>Added by a script</p>');</script>"
            "<noscript><p>Scripts are off</p></noscript></body></html>");
        const QByteArray pdf = awaitTask(renderer.render(html, a4()), 60000);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Printed as sent")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Changed by a script")));
        QVERIFY(!text.contains(QStringLiteral("Added by a script")));
        QVERIFY(text.contains(QStringLiteral("Scripts are off")));
        // The page size asked for.
        const QSizeF page = PdfReader(pdf).pageSize(0);
        QVERIFY2(qAbs(page.width() - 595.28) < 1 && qAbs(page.height() - 841.89) < 1, qPrintable(QString::number(page.height())));
    }

    void onlyTheServerIsReached()
    {
        FakeServer server;
        FakeServer elsewhere;
        server.on("GET", QStringLiteral("/logo.png"), FakeResponse::text(200, png(), "image/png"));
        elsewhere.setDefaultResponse(FakeResponse::text(200, png(), "image/png"));
        QTemporaryDir dir;
        QFile secret(dir.filePath(QStringLiteral("secret.txt")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("Private file contents");
        secret.close();
        const QString fileUrl = QUrl::fromLocalFile(secret.fileName()).toString();
        // The server's own picture, a tracker elsewhere, a local file in a frame and as a
        // style sheet, and a relative address (which has no base to resolve against).
        const QString html = QStringLiteral(
            "<html><head><link rel='stylesheet' href='%2/style.css'></head><body>"
            "<h1>Invoice 41</h1><img src='%1/logo.png'><img src='%2/track.png'>"
            "<iframe src='%3'></iframe><link rel='stylesheet' href='%3'>"
            "<img src='relative.png'></body></html>")
            .arg(server.baseUrl().toString(), elsewhere.baseUrl().toString(), fileUrl);
        WebEngineHtmlToPdf renderer;
        const QByteArray pdf = awaitTask(renderer.render(html, a4(), server.baseUrl()), 60000);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Invoice 41")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Private file contents")));
        QCOMPARE(server.requestsTo("GET", QStringLiteral("/logo.png")).size(), 1);
        // No token or cookie travels with it.
        QVERIFY(server.requestsTo("GET", QStringLiteral("/logo.png")).first().header("Authorization").isEmpty());
        QVERIFY(server.requestsTo("GET", QStringLiteral("/logo.png")).first().header("Cookie").isEmpty());
        QCOMPARE(elsewhere.requestCount(), 0);
        const QString blocked = renderer.blockedRequests().join(u'\n');
        QVERIFY2(blocked.contains(elsewhere.baseUrl().toString()), qPrintable(blocked));
    }

    void aLargeDocumentStaysLockedDown()
    {
        FakeServer elsewhere;
        QTemporaryDir dir;
        QFile secret(dir.filePath(QStringLiteral("secret.txt")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("Private file contents");
        secret.close();
        QString html = QStringLiteral("<html><body><p id='t'>Big invoice</p><iframe src='%1'></iframe>"
                                      "<img src='%2/track.png'><script>document.getElementById('t').textContent='x'"
                                      "</script><!--")
                           .arg(QUrl::fromLocalFile(secret.fileName()).toString(), elsewhere.baseUrl().toString());
        html += QString(1'600'000, u'a');
        html += QStringLiteral("--></body></html>");
        WebEngineHtmlToPdf renderer;
        const QString text = pdfText(awaitTask(renderer.render(html, a4()), 60000));
        QVERIFY2(text.contains(QStringLiteral("Big invoice")), qPrintable(text.left(200)));
        QVERIFY(!text.contains(QStringLiteral("Private file contents")));
        QCOMPARE(elsewhere.requestCount(), 0);
    }
};

int main(int argc, char** argv)
{
    // Chromium's sandbox refuses to start for the root user of the build machines; any other
    // user keeps it.
    if (::geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu --disable-gpu-compositing");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestHtmlPrint test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_html_print.moc"
