// The server's rendered invoice printed through the HTML-to-PDF helper program: scripts never
// run, no local file is read, only the configured server is reached, the program itself never
// loads the web engine, and a helper that fails, stops or hangs fails the print with a message.
#include "core/platform/html_to_pdf_process.h"
#include "core/platform/pdf_helper/html_to_pdf_wire.h"
#include "core/platform/platform_error.h"
#include "documents/pdf_reader.h"
#include "support/await_task.h"
#include "support/fake_response.h"
#include "support/fake_server.h"
#include "support/wait.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#ifndef ORVELLA_PDF_HELPER_PATH
#error "ORVELLA_PDF_HELPER_PATH must name the HTML-to-PDF helper"
#endif

using namespace orvella;
using namespace orvella::test;

namespace {

// The margins are in points: 56.69 / 72 * 25.4 is 20 mm on each side. The last argument has to
// stay Point, or the same numbers would be read in another unit.
QPageLayout a4()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(56.69, 56.69, 56.69, 56.69),
                       QPageLayout::Point);
}

// Joins the pages with nothing between them, so a phrase is found only when it stands whole on one
// page. The documents here are short enough for that.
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

// Takes the process id as text, so that "self" works as well as a number. A process that has gone
// gives empty bytes: a check that a library is absent would then pass by itself, so it needs a
// positive check on the same bytes beside it.
QByteArray mapsOf(const QString& pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
}

// The failure text of a render, or an empty text when it gave a PDF.
QString failureOf(HtmlToPdf& renderer, const QString& html)
{
    // Only a PlatformError becomes a text. Any other exception leaves this function, so it cannot
    // be mistaken for an expected failure message.
    try {
        awaitTask(renderer.render(html, a4()), 60000);
    } catch (const PlatformError& error) {
        return error.message();
    }
    return {};
}

} // namespace

// Qt Test runs the slots in the order they are declared, and several share m_renderer, so a slot
// must not leave changed limits on it. Tests that need short limits or another program build a
// renderer of their own.
class TestHtmlPrint final : public QObject
{
    Q_OBJECT
    // One helper for the prints of this test, as the program keeps one between prints.
    HtmlToPdfProcess m_renderer { QStringLiteral(ORVELLA_PDF_HELPER_PATH) };

private Q_SLOTS:
    // Checks both directions: the text the script would have replaced is still there, and the
    // noscript paragraph, which a browser shows only with scripting off, is printed.
    void scriptsDoNotRun()
    {
        const QString html = QStringLiteral(
            "<html><body><p id='t'>Printed as sent</p>"
            "<script>document.getElementById('t').textContent = 'Changed by a script';"
            "document.body.insertAdjacentHTML('beforeend', '<p>Added by a script</p>');</script>"
            "<noscript><p>Scripts are off</p></noscript></body></html>");
        const QByteArray pdf = awaitTask(m_renderer.render(html, a4()), 60000);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Printed as sent")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Changed by a script")));
        QVERIFY(!text.contains(QStringLiteral("Added by a script")));
        QVERIFY(text.contains(QStringLiteral("Scripts are off")));
        // The page size asked for.
        const QSizeF page = PdfReader(pdf).pageSize(0);
        // A4 is 210 x 297 mm, which is 595.28 x 841.89 pt. The tolerance of one point lets a size
        // rounded to whole points pass, such as 595 x 842.
        QVERIFY2(qAbs(page.width() - 595.28) < 1 && qAbs(page.height() - 841.89) < 1, qPrintable(QString::number(page.height())));
    }

    void onlyTheServerIsReached()
    {
        FakeServer server;
        FakeServer elsewhere;
        server.on("GET", QStringLiteral("/logo.png"), FakeResponse::text(200, png(), "image/png"));
        // This server would answer any request with a picture, so a count of zero below means that
        // no request was sent, not that one failed.
        elsewhere.setDefaultResponse(FakeResponse::text(200, png(), "image/png"));
        QTemporaryDir dir;
        QFile secret(dir.filePath(QStringLiteral("secret.txt")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("Private file contents");
        secret.close();
        // The page needs a file address rather than a path. The file exists and can be read, so
        // its text missing from the PDF is due to the refusal alone.
        const QString fileUrl = QUrl::fromLocalFile(secret.fileName()).toString();
        // The server's own picture, a tracker elsewhere, a local file in a frame and as a
        // style sheet, and a relative address (which has no base to resolve against).
        const QString html = QStringLiteral(
            "<html><head><link rel='stylesheet' href='%2/style.css'></head><body>"
            "<h1>Invoice 41</h1><img src='%1/logo.png'><img src='%2/track.png'>"
            "<iframe src='%3'></iframe><link rel='stylesheet' href='%3'>"
            "<img src='relative.png'></body></html>")
            .arg(server.baseUrl().toString(), elsewhere.baseUrl().toString(), fileUrl);
        // The third argument names the one origin the page may load from. The renders without it
        // give the page no server at all.
        const QByteArray pdf = awaitTask(m_renderer.render(html, a4(), server.baseUrl()), 60000);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Invoice 41")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Private file contents")));
        QCOMPARE(server.requestsTo("GET", QStringLiteral("/logo.png")).size(), 1);
        // No token or cookie travels with it.
        QVERIFY(server.requestsTo("GET", QStringLiteral("/logo.png")).first().header("Authorization").isEmpty());
        QVERIFY(server.requestsTo("GET", QStringLiteral("/logo.png")).first().header("Cookie").isEmpty());
        QCOMPARE(elsewhere.requestCount(), 0);
        // The refused addresses can be read from the renderer after the print, so a missing
        // picture can be explained.
        const QString blocked = m_renderer.blockedRequests().join(u'\n');
        QVERIFY2(blocked.contains(elsewhere.baseUrl().toString()), qPrintable(blocked));
    }

    // Repeats the checks on scripts, local files and foreign servers with a document of over 1.6
    // million characters, so that a different way of loading big pages cannot drop the
    // restrictions.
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
        // The padding sits inside an HTML comment: the document gets large while the page that is
        // laid out stays one line long.
        html += QString(1'600'000, u'a');
        html += QStringLiteral("--></body></html>");
        const QString text = pdfText(awaitTask(m_renderer.render(html, a4()), 60000));
        QVERIFY2(text.contains(QStringLiteral("Big invoice")), qPrintable(text.left(200)));
        QVERIFY(!text.contains(QStringLiteral("Private file contents")));
        QCOMPARE(elsewhere.requestCount(), 0);
    }

    void theWebEngineStaysInTheHelper()
    {
        // The helper has to have rendered something before its memory map is read, otherwise the
        // engine might not be loaded there yet.
        QVERIFY(awaitTask(m_renderer.render(QStringLiteral("<p>Once more</p>"), a4()), 60000).startsWith("%PDF"));
        const qint64 helper = m_renderer.helperProcessId();
        QVERIFY(helper > 0);
        // The helper renders with the web engine; this process, which printed through it, has
        // never loaded it (nor Qt Quick, which it brings).
        QVERIFY(mapsOf(QString::number(helper)).contains("libQt6WebEngineCore"));
        // The check for libQt6Core proves that the map could be read. Without it, an empty map
        // would satisfy the two negative checks that follow.
        const QByteArray own = mapsOf(QStringLiteral("self"));
        QVERIFY(own.contains("libQt6Core"));
        QVERIFY(!own.contains("libQt6WebEngineCore"));
        QVERIFY(!own.contains("libQt6Quick"));
        // Qt WebEngine needs this attribute set in the process that hosts it, so finding it unset
        // shows that this process was not prepared for the engine either.
        QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    }

    void aHelperThatIsGoneIsStartedAgain()
    {
        QVERIFY(awaitTask(m_renderer.render(QStringLiteral("<p>First</p>"), a4()), 60000).startsWith("%PDF"));
        const qint64 first = m_renderer.helperProcessId();
        QVERIFY(first > 0);
        ::kill(pid_t(first), SIGKILL);
        // SIGKILL cannot be handled, so the renderer learns of the death only through its event
        // loop. Printing before it has noticed would test a job sent to a dying helper instead of
        // a fresh start.
        QVERIFY(waitUntil([&] { return !m_renderer.isRunning(); }));
        const QString text = pdfText(awaitTask(m_renderer.render(QStringLiteral("<p>Second</p>"), a4()), 60000));
        QVERIFY2(text.contains(QStringLiteral("Second")), qPrintable(text));
        QVERIFY(m_renderer.helperProcessId() != first);
    }

    void anIdleHelperIsStopped()
    {
        // A renderer of its own keeps the 200 ms idle limit away from the shared one.
        HtmlToPdfProcess renderer { QStringLiteral(ORVELLA_PDF_HELPER_PATH) };
        renderer.setIdleTimeout(std::chrono::milliseconds(200));
        QVERIFY(awaitTask(renderer.render(QStringLiteral("<p>Idle</p>"), a4()), 60000).startsWith("%PDF"));
        // The path is taken while the helper runs, because it is needed after the helper has left.
        // A child that has ended but was not reaped still has its /proc entry, so the wait below
        // also covers the reaping.
        const QString helper = QStringLiteral("/proc/%1").arg(renderer.helperProcessId());
        QVERIFY(QFileInfo::exists(helper));
        // Once idle, the helper leaves (its process is gone, not only let go of).
        QVERIFY(waitUntil([&] { return !renderer.isRunning() && !QFileInfo::exists(helper); }));
    }

    // A shell plays the broken helper, one way of failing per row. The rows that sleep for 30
    // seconds stay alive far beyond the limits set in the test, so their failure has to come from
    // the bytes received or from the time limit, not from the process ending.
    void aFailingHelperFailsThePrint_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString sh = QStringLiteral("/bin/sh");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/OrvellaPdfHelper") << QStringList()
                                 << HtmlToPdfProcess::cannotStartText();
        QTest::newRow("exits at once") << sh << QStringList { QStringLiteral("-c"), QStringLiteral("exit 3") }
                                       << HtmlToPdfProcess::stoppedText();
        // The shell reads the first eight bytes of the job and then sends itself the signal ($$ is
        // its own process id), so it dies with a job under way.
        QTest::newRow("crashes on the job")
            << sh << QStringList { QStringLiteral("-c"), QStringLiteral("head -c 8 >/dev/null; kill -SEGV $$") }
            << HtmlToPdfProcess::stoppedText();
        QTest::newRow("answers garbage")
            << sh << QStringList { QStringLiteral("-c"), QStringLiteral("echo 'Segmentation fault at 0x0'; sleep 30") }
            << HtmlToPdfProcess::stoppedText();
        QTest::newRow("never answers") << sh << QStringList { QStringLiteral("-c"), QStringLiteral("sleep 30") }
                                       << HtmlToPdfProcess::noAnswerText();
    }
    void aFailingHelperFailsThePrint()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        HtmlToPdfProcess renderer(program, arguments);
        // Both limits are far below the 30 seconds the sleeping rows take, which keeps the "never
        // answers" row short.
        renderer.setTimeout(std::chrono::milliseconds(100));
        renderer.setStartAllowance(std::chrono::milliseconds(300));
        QCOMPARE(failureOf(renderer, QStringLiteral("<p>Invoice</p>")), message);
        // Whatever the failure, no helper may be left behind: the garbage and the silent rows
        // would otherwise still be sleeping here.
        QVERIFY(!renderer.isRunning());
        // The next print tries again, and fails the same way.
        QCOMPARE(failureOf(renderer, QStringLiteral("<p>Invoice</p>")), message);
    }

    void pageFailuresKeepTheirTexts()
    {
        // The helper's page gives up on a document that never ends loading; its own text comes
        // back as it stands.
        FakeServer slow;
        slow.setDefaultResponse(FakeResponse::hanging());
        HtmlToPdfProcess renderer { QStringLiteral(ORVELLA_PDF_HELPER_PATH) };
        renderer.setTimeout(std::chrono::milliseconds(1500));
        const QString html = QStringLiteral("<p>Slow</p><img src='%1/slow.png'>").arg(slow.baseUrl().toString());
        try {
            // The slow server is passed as the allowed origin so that the picture is really
            // requested and hangs. A refused picture would not hold up the load.
            awaitTask(renderer.render(html, a4(), slow.baseUrl()), 60000);
            QFAIL("the render did not fail");
        } catch (const PlatformError& error) {
            QCOMPARE(error.message(), QStringLiteral("The document took too long to load."));
        }
    }

    void jobsAndAnswersCrossTheWire()
    {
        pdf_helper::Job job;
        job.id = 7;
        job.html = QStringLiteral("<p>Überweisung 41</p>").toUtf8();
        // Page sides, margins and unit all differ from one another, so a value swapped or dropped
        // on the way makes the layouts unequal.
        job.layout = QPageLayout(QPageSize(QSizeF(80, 200), QPageSize::Millimeter), QPageLayout::Landscape,
                                 QMarginsF(1, 2, 3, 4), QPageLayout::Millimeter);
        job.allowedOrigin = QUrl(QStringLiteral("https://pos.example.com:8443"));
        job.timeoutMs = 1234;
        const QByteArray bytes = pdf_helper::encodeJob(job) + pdf_helper::encodeJob(pdf_helper::Job { 8, "<p/>", a4(), {}, 5 });
        // Arriving a few bytes at a time, as a pipe may hand them over.
        pdf_helper::FrameReader reader(pdf_helper::FrameReader::Kind::Job);
        QList<pdf_helper::Job> read;
        // Pieces of five bytes cut through headers, lengths and the two-byte "Ü" alike. One piece
        // can end the first job and begin the second, so the reader is emptied after each append.
        for (qsizetype at = 0; at < bytes.size(); at += 5) {
            reader.append(bytes.mid(at, 5));
            while (auto next = reader.nextJob())
                read.append(*next);
        }
        QVERIFY(!reader.broken());
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0].id, 7u);
        QCOMPARE(QString::fromUtf8(read[0].html), QStringLiteral("<p>Überweisung 41</p>"));
        QVERIFY(read[0].layout.isEquivalentTo(job.layout));
        QCOMPARE(read[0].layout.orientation(), QPageLayout::Landscape);
        QCOMPARE(read[0].allowedOrigin, job.allowedOrigin);
        QCOMPARE(read[0].timeoutMs, 1234);
        QCOMPARE(read[1].layout.pageSize().id(), QPageSize::A4);

        pdf_helper::FrameReader answers(pdf_helper::FrameReader::Kind::Answer);
        answers.append(pdf_helper::encodeAnswer({ 7, false, {}, QStringLiteral("The PDF could not be made."), { QStringLiteral("http://x/") } }));
        const auto answer = answers.nextAnswer();
        QVERIFY(answer && !answer->ok);
        QCOMPARE(answer->error, QStringLiteral("The PDF could not be made."));
        QCOMPARE(answer->blockedRequests, QStringList { QStringLiteral("http://x/") });

        // A job where an answer belongs, a length past the limit: the stream is broken for good.
        pdf_helper::FrameReader wrongKind(pdf_helper::FrameReader::Kind::Answer);
        wrongKind.append(pdf_helper::encodeJob(job));
        QVERIFY(!wrongKind.nextAnswer());
        QVERIFY(wrongKind.broken());
        pdf_helper::FrameReader tooLong(pdf_helper::FrameReader::Kind::Answer);
        // Only a header: four opening bytes and a length of 4294967295. The reader has to refuse
        // it from the length alone instead of waiting for a body of that size.
        tooLong.append(QByteArray("OPA1\xff\xff\xff\xff", 8));
        QVERIFY(!tooLong.nextAnswer());
        QVERIFY(tooLong.broken());
    }
};

int main(int argc, char** argv)
{
    // The application is declared before the test object and so outlives it: the test's renderer
    // and its helper are taken down while the application still exists.
    QApplication app(argc, argv);
    TestHtmlPrint test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_html_print.moc"
