// Memory of the whole program under a real X display (Xvfb) against the fake server: the
// resident and peak memory at the sign-in screen, on Home after signing in, and with the point
// of sale open on a 20,000-product answer (past its first silent refresh), then the first HTML
// print's extra time over a later one (what starting the print service costs). The program walks
// itself through the screens (its memory probe); this program serves its answers and reads its
// figures.
#include "product_list_sample.h"
#include "support/fake_response.h"
#include "support/fake_server.h"
#include "support/fixture_file.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#ifndef ORVELLA_HOST_PATH
#error "ORVELLA_HOST_PATH must name the Orvella executable"
#endif
#ifndef ORVELLA_FIXTURE_PATH
#error "ORVELLA_FIXTURE_PATH must name the dev server's fixture"
#endif

namespace {

// An X server of its own on a free display, for as long as the program runs.
class Xvfb final {
public:
    Xvfb()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        // A failed fork leaves -1 here. The parent path then sees the end of the pipe at once, so
        // the display stays empty, just as when the server dies before writing.
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            // The write end has no close-on-exec flag, so it stays open across execlp and its
            // number can be passed as text. Xvfb picks a free display and writes that number into
            // the pipe.
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1440x900x24", "-nolisten",
                "tcp", static_cast<char*>(nullptr));
            // Reached only when execlp fails. _exit leaves out the exit handlers and buffered
            // output that the child copied from its parent.
            _exit(127);
        }
        // The parent has to drop its own write end before reading. While it stayed open, a child
        // that died without writing would bring no end of file, and the read would block for good.
        close(fds[1]);
        char buf[32] = {};
        const ssize_t n = read(fds[0], buf, sizeof buf - 1);
        close(fds[0]);
        // The number arrives with a newline after it: "99\n" is trimmed and becomes ":99".
        if (n > 0)
            m_display = QStringLiteral(":") + QString::fromLatin1(buf, int(n)).trimmed();
    }
    ~Xvfb()
    {
        // The guard matters because kill with -1 would signal every process the user may signal.
        // The waitpid afterwards reaps the child, so no zombie is left.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // A copy would hold the same process id, and its destructor would stop the server under the
    // first owner.
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    QString display() const { return m_display; }

private:
    pid_t m_pid = -1;
    QString m_display;
};

struct Figures {
    QMap<QString, double> rssMb; // by stage
    QMap<QString, double> peakMb;
    // -1 means that no print line was read; runOnce tests for a value below 0.
    double firstPrintMs = -1;
    double laterPrintMs = -1;
    // Empty means the run succeeded; the benchmark stops at the first run that has text here.
    QString failure;
};

// Runs the program once to its end, gathering its standard output through a local event loop, and
// parses the lines only after it has stopped. Problems come back in Figures::failure, not as
// exceptions.
Figures runOnce(const QString& display, const QUrl& server)
{
    Figures figures;
    QTemporaryDir home; // no stored session: the program starts at sign-in
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Keeps the program off the caller's session bus, which the private directories above would
    // not separate.
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    // The web engine's sandbox does not start for the root user of the build machines.
    if (::geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("ORVELLA_MEMORY_PROBE"), QStringLiteral("1"));
    env.insert(QStringLiteral("ORVELLA_PROBE_SERVER"), server.toString());
    if (qEnvironmentVariableIsSet("ORVELLA_PROBE_SMAPS"))
        env.insert(QStringLiteral("ORVELLA_PROBE_SMAPS"), qEnvironmentVariable("ORVELLA_PROBE_SMAPS"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.setStandardErrorFile(QProcess::nullDevice());
    QByteArray out;
    QEventLoop loop;
    QObject::connect(
        &program, &QProcess::readyReadStandardOutput, &loop, [&] { out += program.readAllStandardOutput(); });
    QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
    // A process that never started emits no finished signal, so without this the loop would wait
    // for the timer below. Other errors need no quit here: a crash also ends in finished.
    QObject::connect(&program, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    // Upper limit of 240 seconds for one walk. With the loop as context object, the timer dies
    // with it when a run ends sooner.
    QTimer::singleShot(240000, &loop, &QEventLoop::quit);
    program.start(QStringLiteral(ORVELLA_HOST_PATH), {});
    loop.exec();
    if (program.state() != QProcess::NotRunning) {
        program.kill();
        program.waitForFinished();
        // Set before the output is parsed, so a "failed" line from the program cannot replace the
        // timeout as the reported reason.
        figures.failure = QStringLiteral("the program did not finish its walk");
    }
    out += program.readAllStandardOutput();
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        // Words 1, 3 and 5 hold the stage, the resident and the peak figure; 2 and 4 are skipped.
        // A resident figure of 204800 is stored as 200. The size check keeps a cut-off line from
        // being indexed past its end.
        if (words.value(0) == "stage" && words.size() >= 6) {
            const QString stage = QString::fromLatin1(words[1]);
            figures.rssMb[stage] = words[3].toDouble() / 1024.0;
            figures.peakMb[stage] = words[5].toDouble() / 1024.0;
        } else if (words.value(0) == "print" && words.size() >= 5) {
            figures.firstPrintMs = words[2].toDouble();
            figures.laterPrintMs = words[4].toDouble();
        } else if (words.value(0) == "failed" && figures.failure.isEmpty()) {
            figures.failure = QString::fromLatin1(line);
        }
    }
    // Covers a program that ended early without saying why; the last 300 bytes of its output go
    // into the message as a clue.
    if (figures.failure.isEmpty() && figures.firstPrintMs < 0)
        figures.failure
            = QStringLiteral("the program gave no print figures: ") + QString::fromLocal8Bit(out.right(300));
    return figures;
}

void BM_MemoryAtSignInHomeAndPointOfSale(benchmark::State& state)
{
    Xvfb xvfb;
    if (xvfb.display().isEmpty()) {
        state.SkipWithError("Xvfb could not be started");
        return;
    }
    orvella::test::FakeServer server;
    if (const QString failure = orvella::test::serveFixtureFile(server, QStringLiteral(ORVELLA_FIXTURE_PATH));
        !failure.isEmpty()) {
        state.SkipWithError(failure.toStdString().c_str());
        return;
    }
    // One stock batch per product, members without a value left out: an answer of about 21 MB.
    const QByteArray products = bench_sample::makeProductListBody(1, false);
    server.on("GET", QStringLiteral("/api/v1/products"), orvella::test::FakeResponse::json(products));

    Figures worst;
    for (auto _ : state) {
        const Figures run = runOnce(xvfb.display(), server.baseUrl());
        if (!run.failure.isEmpty()) {
            state.SkipWithError(run.failure.toStdString().c_str());
            return;
        }
        // Keeps the highest value per stage over the runs. Walking the peak keys is enough, since
        // runOnce fills both maps together, and a stage not yet in worst counts as 0.
        for (auto it = run.peakMb.cbegin(); it != run.peakMb.cend(); ++it) {
            worst.peakMb[it.key()] = std::max(worst.peakMb.value(it.key()), it.value());
            worst.rssMb[it.key()] = std::max(worst.rssMb.value(it.key()), run.rssMb.value(it.key()));
        }
        worst.firstPrintMs = std::max(worst.firstPrintMs, run.firstPrintMs);
        worst.laterPrintMs = std::max(worst.laterPrintMs, run.laterPrintMs);
        // Manual timing needs a time for each iteration. The constant 1 only satisfies that; the
        // results are the counters below.
        state.SetIterationTime(1);
    }
    // These names must match the stage words the program prints. A stage it did not report shows
    // as 0.
    for (const QString& stage : { QStringLiteral("signin"), QStringLiteral("home"), QStringLiteral("pos"),
             QStringLiteral("printed") }) {
        state.counters[(stage + QStringLiteral("_rss_MB")).toStdString()] = worst.rssMb.value(stage);
        state.counters[(stage + QStringLiteral("_peak_MB")).toStdString()] = worst.peakMb.value(stage);
    }
    state.counters["products_answer_MB"] = double(products.size()) / 1e6;
    state.counters["print_first_ms"] = worst.firstPrintMs;
    state.counters["print_later_ms"] = worst.laterPrintMs;
    // Each operand is the highest over the runs, so the two may come from different runs.
    state.counters["print_extra_ms"] = worst.firstPrintMs - worst.laterPrintMs;
}
BENCHMARK(BM_MemoryAtSignInHomeAndPointOfSale)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
