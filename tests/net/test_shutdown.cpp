// The workers of the process stop with the application: by the time the application object is
// destroyed (its destroyed() signal, before its children go), no worker thread of ours is
// left to deliver an event into it.
#include "core/json/json_list_reader.h"
#include "core/net/http_client.h"
#include "core/net/network_manager.h"
#include "support/fake_server.h"

#include <QCoroTask>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace orvella;
using namespace orvella::test;

namespace {

// The threads of this process whose name starts with prefix (as the system shows it, cut to
// 15 characters).
int threadsNamed(const QString& prefix)
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).startsWith(prefix))
            ++count;
    }
    return count;
}

} // namespace

class TestShutdown final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void workersStopBeforeTheApplicationGoes()
    {
        if (!QDir(QStringLiteral("/proc/self/task")).exists())
            QSKIP("Threads are counted through /proc");
        int argc = 1;
        char name[] = "test_shutdown";
        char* argv[] = { name, nullptr };
        auto app = std::make_unique<QCoreApplication>(argc, argv);
        const int pooledBefore = threadsNamed(QStringLiteral("Thread (pooled)"));
        {
            // A request starts the network manager's worker thread.
            FakeServer server;
            server.on("GET", QStringLiteral("/ping"), FakeResponse::json(R"({"ok":true})"));
            HttpClient client;
            auto sending = client.send(QByteArrayLiteral("GET"), server.url(QStringLiteral("/ping")), {});
            const HttpResponse answer = QCoro::waitFor(sending);
            QCOMPARE(answer.statusCode, 200);
        }
        // A long list is read on the reader pool's threads.
        std::atomic<std::size_t> read { 0 };
        detail::runSlices(100000, [&](std::size_t begin, std::size_t end) { read += end - begin; });
        QCOMPARE(read.load(), std::size_t(100000));
        QVERIFY(threadsNamed(QStringLiteral("QNetworkAccessM")) >= 1);

        QPointer<QNetworkAccessManager> manager(threadNetworkManager());
        bool managerGone = false;
        int networkThreads = -1;
        int pooled = -1;
        QObject::connect(app.get(), &QObject::destroyed, [&] {
            managerGone = manager.isNull();
            // A stopped worker leaves the process's thread list a moment after its loop ends
            // (longer on a busy machine); one that was never stopped is still there when the
            // wait runs out.
            const QDeadlineTimer deadline(test::kWaitBoundMs);
            while (true) {
                networkThreads = threadsNamed(QStringLiteral("QNetworkAccessM"));
                pooled = threadsNamed(QStringLiteral("Thread (pooled)"));
                if ((networkThreads == 0 && pooled == pooledBefore) || deadline.hasExpired())
                    break;
                QThread::msleep(10);
            }
        });
        app.reset();
        QVERIFY(managerGone);
        QCOMPARE(networkThreads, 0);
        QCOMPARE(pooled, pooledBefore);
    }
};

QTEST_APPLESS_MAIN(TestShutdown)

#include "test_shutdown.moc"
