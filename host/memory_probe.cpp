/*
 * Drives the real user interface through a fixed walk and prints memory figures at each stop.
 * Widgets are found by object name and clicked; a stop waits until its widget is visible, lets the
 * program settle for a fixed time, then reports. All of this is one long call of run(), which
 * turns nested event loops so that the program goes on working meanwhile. A failed step prints its
 * reason and exits with code 1; a full walk ends with quit().
 */
#include "memory_probe.h"

#include "app_view_controller.h"
#include "main_window.h"

#include "core/net/api_config.h"
#include "core/platform/channels.h"
#include "core/platform/html_to_pdf.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

// Two minutes, counted afresh for each wait.
constexpr int kStepTimeoutMs = 120000;

// Spins a nested event loop for about ms milliseconds, so that painting, timers and network
// replies go on; a plain sleep would hold them all up.
void pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Turns the event loop until the condition holds; false when it never did in time.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = kStepTimeoutMs)
{
    // The condition is tested before the first pause, so one that already holds costs no delay.
    // After that it is tested about every 20 ms, and once more after the last pause before the
    // deadline counts.
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        pump(20);
    }
    return true;
}

// Several widgets below root may share a name, so hidden matches are passed over and the first
// visible one is returned, or null when there is none.
template <class W> W* visible(const QWidget& root, const QString& name)
{
    for (W* widget : root.findChildren<W*>(name)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

// One of the process's own figures from /proc/self/status, in kB.
long statusKb(const QByteArray& key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmRSS:   123456 kB" loses its key and colon, is trimmed and split at the
    // space, which leaves 123456. An unreadable file or a missing key gives -1.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Row 2 reads 2, Basmati Rice 2, 2 and 6.50: the first arg() fills both places marked %1, the
// second puts 2 * 3 before ".50".
QString invoiceHtml()
{
    QString rows;
    for (int i = 1; i <= 40; ++i)
        rows += QStringLiteral("<tr><td>%1</td><td>Basmati Rice %1</td><td>2</td><td>%2.50</td></tr>")
                    .arg(i)
                    .arg(i * 3);
    return QStringLiteral(
        "<html><head><style>table{width:100%;border-collapse:collapse}td{border:1px solid #999;"
        "padding:4px}</style></head><body><h1>Invoice 41</h1><table>%1</table></body></html>")
        .arg(rows);
}

// exit() only asks the event loop to stop and then returns, so run() must leave at once after
// calling this.
void fail(const char* what)
{
    std::printf("failed %s\n", what);
    std::fflush(stdout);
    QCoreApplication::exit(1);
}

} // namespace

MemoryProbe::MemoryProbe(MainWindow& window, QObject* parent)
    : QObject(parent)
    , m_window(window)
{
}

bool MemoryProbe::requested()
{
    return qEnvironmentVariableIsSet("ORVELLA_MEMORY_PROBE");
}

void MemoryProbe::prepare()
{
    const QString server = qEnvironmentVariable("ORVELLA_PROBE_SERVER");
    if (!server.isEmpty())
        orvella::APIConfig::overrideDomain(server);
}

void MemoryProbe::start()
{
    QTimer::singleShot(0, this, &MemoryProbe::run);
}

void MemoryProbe::report(const QString& stage)
{
    std::printf("stage %s rss_kb %ld hwm_kb %ld\n", qPrintable(stage), statusKb("VmRSS"), statusKb("VmHWM"));
    // Output to a pipe or file is buffered in blocks; flushing lets a reader see each stop as it
    // is reached.
    std::fflush(stdout);
    const QString folder = qEnvironmentVariable("ORVELLA_PROBE_SMAPS");
    if (!folder.isEmpty()) {
        // With the old copy gone, a failed open below cannot leave an earlier run's mappings to be
        // taken for this one's.
        QFile::remove(QDir(folder).filePath(stage + QStringLiteral(".smaps")));
        QFile smaps(QStringLiteral("/proc/self/smaps"));
        QFile copy(QDir(folder).filePath(stage + QStringLiteral(".smaps")));
        if (smaps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly))
            copy.write(smaps.readAll());
    }
}

void MemoryProbe::run()
{
    const QWidget& root = m_window;
    // The sign-in screen, with nothing asked of the server yet but the start-up's own reads.
    if (!waitUntil([&] { return visible<QLineEdit>(root, QStringLiteral("signInEmail")) != nullptr; }))
        return fail("no sign-in screen");
    pump(1500);
    report(QStringLiteral("signin"));

    visible<QLineEdit>(root, QStringLiteral("signInEmail"))->setText(QStringLiteral("probe@example.com"));
    if (auto* password = visible<QLineEdit>(root, QStringLiteral("signInPassword")))
        password->setText(QStringLiteral("secret123"));
    auto* signIn = visible<QAbstractButton>(root, QStringLiteral("signInButton"));
    if (!signIn)
        return fail("no sign-in button");
    signIn->click();
    if (!waitUntil([&] { return visible<QWidget>(root, QStringLiteral("home")) != nullptr; }))
        return fail("no home screen after signing in");
    pump(3000);
    report(QStringLiteral("home"));

    // The point of sale, past its first silent refresh (12 s), with the catalogue shown.
    auto* pos = visible<QAbstractButton>(root, QStringLiteral("homeNav:1"));
    if (!pos)
        return fail("no point of sale tab");
    pos->click();
    if (!waitUntil([&] { return visible<QWidget>(root, QStringLiteral("posReady")) != nullptr; }))
        return fail("the point of sale did not show its catalogue");
    // 14 s takes in the refresh at 12 s and leaves 2 s for it to finish.
    pump(14000);
    report(QStringLiteral("pos"));

    // The HTML print: the first one starts whatever the service needs, the second reuses it.
    auto* renderer = m_window.viewController()->registry().service<orvella::HtmlToPdf>(
        QString::fromLatin1(orvella::channels::htmlToPdf));
    if (!renderer)
        return fail("no HTML-to-PDF service");
    const QPageLayout a4(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    qint64 times[2] = { -1, -1 };
    for (qint64& time : times) {
        QElapsedTimer clock;
        clock.start();
        bool done = false;
        bool ok = false;
        // The lambda captures nothing because the closure is a temporary that is gone once this
        // statement ends, while the coroutine may still be suspended. What it needs is passed as
        // parameters, which the coroutine's own frame keeps.
        [](orvella::HtmlToPdf* service, QPageLayout layout, bool* finished, bool* good) -> QCoro::Task<void> {
            // An exception leaves ok false but still lets done be set, so the wait below ends soon
            // instead of running to its time limit.
            try {
                // Success is judged by the PDF signature at the start, so an empty result counts
                // as a failure.
                const QByteArray pdf = co_await service->render(invoiceHtml(), layout);
                *good = pdf.startsWith("%PDF");
            } catch (const std::exception& error) {
                std::printf("print error %s\n", error.what());
            }
            *finished = true;
        }(renderer, a4, &done, &ok);
        if (!waitUntil([&] { return done; }) || !ok)
            return fail("the HTML document was not printed");
        // waitUntil() polls, so the figure can include some 20 ms after the real finish.
        time = clock.elapsed();
    }
    std::printf("print first_ms %lld later_ms %lld\n", static_cast<long long>(times[0]),
        static_cast<long long>(times[1]));
    std::fflush(stdout);
    report(QStringLiteral("printed"));
    QCoreApplication::quit();
}
