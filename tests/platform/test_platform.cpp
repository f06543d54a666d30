/*
 * Exercises the desktop platform services and their fakes with Qt Test, from credential files and
 * preferences to openers, sharing, reachability, lifecycle, printing and the channel registry.
 * Services run either against real files, local sockets and windows, or with small callables in
 * place of the desktop, which record what they are given. Coroutine results come through a helper
 * that spins the event loop until the task ends. The last part checks that fakes and plugins
 * publish their services under the expected channels. Standard locations must be switched to test
 * mode before a default path is asked for, which the setup slot does first.
 */
#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrinter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>
#include <QCoroTask>

#include <sys/stat.h>

#include "core/platform/application_state_lifecycle.h"
#include "core/platform/channels.h"
#include "core/platform/desktop_file_opener.h"
#include "core/platform/desktop_share_service.h"
#include "core/platform/desktop_url_launcher.h"
#include "core/platform/fakes/fake_clock.h"
#include "core/platform/fakes/fake_app_lifecycle.h"
#include "core/platform/fakes/fake_camera_frames.h"
#include "core/platform/fakes/fake_file_opener.h"
#include "core/platform/fakes/fake_file_picker.h"
#include "core/platform/fakes/fake_html_to_pdf.h"
#include "core/platform/fakes/fake_image_picker.h"
#include "core/platform/fakes/fake_package_info.h"
#include "core/platform/fakes/fake_preferences.h"
#include "core/platform/fakes/fake_preferred_languages.h"
#include "core/platform/fakes/fake_print_dialog.h"
#include "core/platform/fakes/fake_share_service.h"
#include "core/platform/fakes/fake_standard_paths.h"
#include "core/platform/fakes/fake_url_launcher.h"
#include "core/platform/fakes/fake_credential_store.h"
#include "core/platform/fakes/fake_reachability.h"
#include "core/platform/fakes/fake_services.h"
#include "core/platform/file_credential_store.h"
#include "core/platform/keychain_credential_store.h"
#include "core/platform/network_reachability.h"
#include "core/platform/pdf_print_dialog.h"
#include "core/platform/plugins.h"
#include "core/platform/settings_preferences.h"
#include "support/wait.h"

using namespace orvella;

namespace {

// Runs a task to its end on the event loop.
template <class T>
T await(QCoro::Task<T> task, int timeoutMs = 15000)
{
    // The task is wrapped in a second coroutine that stores its result here. Both the closure and
    // the running task stay in named variables, because the coroutine reads its captures from the
    // closure and must remain alive while the event loop turns. A task that finishes without
    // suspending has already set the result before the wait begins.
    std::optional<T> result;
    auto runner = [&]() -> QCoro::Task<> { result = co_await std::move(task); };
    auto running = runner();
    test::waitUntil([&] { return result.has_value(); }, timeoutMs);
    // qFatal ends the whole test program, so the dereference below is reached only with a value.
    // Returning instead would leave a pending coroutine holding a reference to a dead local.
    if (!result)
        qFatal("task did not finish");
    return *result;
}

// Gives the permission bits of a file, or -1 when stat fails. As -1 equals no permission value, a
// missing file fails a comparison with 0600 instead of passing by accident.
int modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // The mask drops the file type bits: a regular file with st_mode 0100600 gives 0600.
    return static_cast<int>(info.st_mode & 0777);
}

// Compares cleaned path text and does not resolve symbolic links. The added slash keeps a sibling
// out: /a/docs-old/x is not inside /a/docs. The folder itself does not count as inside itself.
bool isInside(const QString& path, const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    return QDir::cleanPath(path).startsWith(clean + QLatin1Char('/'));
}

// Receives what QDesktopServices would hand to the desktop.
class UrlRecorder final : public QObject
{
    Q_OBJECT
public:
    // One entry per call, in order, so a test can check both the address and that it was handed
    // over exactly once.
    QList<QUrl> urls;
public Q_SLOTS:
    // QDesktopServices calls this by name through the meta-object system, so it must remain a slot
    // taking a QUrl, and its name must match the string given to setUrlHandler.
    void handle(const QUrl& url) { urls.append(url); }
};

// Tells whether the registry returns this very fake for the channel, not merely some object of the
// right type. The fake is cast to the interface before the comparison, since a base class part may
// sit at another address than the whole object. An empty channel gives false.
template <class Interface, class Fake>
bool publishedAs(const ChannelRegistry& registry, const QString& channel, Fake* fake)
{
    Interface* published = registry.service<Interface>(channel);
    return published && published == static_cast<Interface*>(fake);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills a table, and the slot of the same name without the ending then runs once per row.
// All slots share one process, so environment variables, URL handlers and the application name
// carry over to later ones unless undone.
class TestPlatform final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots. Test mode moves the standard locations away from the
    // user's real files, and the two names become part of the application data path, so all three
    // must be set before any default path is computed.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("OrvellaTest"));
        QCoreApplication::setApplicationName(QStringLiteral("platform-test"));
    }

    void fallbackFileIsOwnerOnlyAndOutsideDocuments()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // The default path must lie below the application data folder; a credential file among the
        // user's documents would be easy to copy or share by mistake.
        const QString path = FileCredentialStore::defaultPath();
        QVERIFY(isInside(path, appData));
        QVERIFY(!isInside(path, documents));
        // Removes what an earlier run may have left, so the mode checked below belongs to a newly
        // created file.
        QFile::remove(path);

        FileCredentialStore store;
        QCOMPARE(store.filePath(), path);
        QVERIFY(await(store.write(QStringLiteral("pos_token"), QStringLiteral("secret-1"))));
        // 0600 means read and write for the owner and nothing for group or others.
        QCOMPARE(modeOf(path), 0600);
        QCOMPARE(await(store.read(QStringLiteral("pos_token"))), std::optional<QString>(QStringLiteral("secret-1")));

        // A second write keeps the mode; another instance reads what the first wrote.
        QVERIFY(await(store.write(QStringLiteral("other"), QStringLiteral("x"))));
        QCOMPARE(modeOf(path), 0600);
        // A second instance on the same default path, opened while the first still exists.
        FileCredentialStore again;
        QCOMPARE(again.value(QStringLiteral("pos_token")), std::optional<QString>(QStringLiteral("secret-1")));

        // The removal goes through one instance and is looked up through the other. A store that
        // answered from values it loaded earlier would still return secret-1 here. The unrelated
        // key must survive, so a removal rewrites the remaining entries and keeps the mode.
        QVERIFY(await(again.remove(QStringLiteral("pos_token"))));
        QCOMPARE(store.value(QStringLiteral("pos_token")), std::nullopt);
        QCOMPARE(store.value(QStringLiteral("other")), std::optional<QString>(QStringLiteral("x")));
        QCOMPARE(modeOf(path), 0600);
        QFile::remove(path);
    }

    void fallbackFileRefusesTheDocumentsFolder()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The constructor is given a path below Documents and replaces it with the default one.
        // The caller gets no error, only a different filePath().
        FileCredentialStore store(documents + QStringLiteral("/credentials.json"));
        QCOMPARE(store.filePath(), FileCredentialStore::defaultPath());
    }

    void corruptFallbackFileReadsAsEmptyAndIsRewritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Content that does not parse as JSON must read as a store without entries, so a damaged
        // file costs the saved values but does not block later writes.
        file.write("<html>not json");
        file.close();
        FileCredentialStore store(path);
        QCOMPARE(store.value(QStringLiteral("pos_token")), std::nullopt);
        QVERIFY(store.setValue(QStringLiteral("pos_token"), QStringLiteral("t")));
        QCOMPARE(store.value(QStringLiteral("pos_token")), std::optional<QString>(QStringLiteral("t")));
        // The file was first created by plain QFile, with whatever mode the umask allowed. Finding
        // 0600 now shows that writing sets the mode on an existing file too, not just on a new
        // one.
        QCOMPARE(modeOf(path), 0600);
    }

    void keychainWithoutSecretServiceUsesTheFile()
    {
        // No session bus at all: no secret service can answer.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orvella-test-bus");
        // The bus address is not restored afterwards, so whatever reads it later in this process
        // sees the unreachable one as well.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("credentials.json"));
        // The file store is handed over by unique_ptr, so the keychain store owns its fallback.
        // Using a temporary path keeps this test away from the default credential file.
        KeychainCredentialStore store(QStringLiteral("orvella-test"), std::make_unique<FileCredentialStore>(path));
        store.setTimeout(std::chrono::seconds(3));
        // The bus library can take long to give up on a missing bus on a loaded machine; only
        // the first call asks it.
        constexpr int kBusWait = 60000;

        // The first operation is the one that finds out that no secret service answers, so
        // usesFallback() is checked only after it. The same call must still succeed, with its
        // value kept in the file instead of being lost.
        QVERIFY(await(store.write(QStringLiteral("pos_token"), QStringLiteral("abc")), kBusWait));
        QVERIFY(store.usesFallback());
        // The value really went into the fallback file, and falling back does not loosen its
        // permissions.
        QCOMPARE(modeOf(path), 0600);
        QCOMPARE(await(store.read(QStringLiteral("pos_token"))), std::optional<QString>(QStringLiteral("abc")));
        QVERIFY(await(store.remove(QStringLiteral("pos_token"))));
        QCOMPARE(await(store.read(QStringLiteral("pos_token"))), std::nullopt);
    }

    void preferencesRoundTripThroughSettingsFile()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("prefs.ini"));
        {
            // The block destroys the writing instance before another one reads, so the values
            // checked below must have outlived the object that set them.
            SettingsPreferences prefs(ini);
            prefs.setString(QStringLiteral("currency"), QStringLiteral("৳"));
            // In Qt's INI format a bare comma separates list items. This text has to come back as
            // one string and not as a list of two.
            prefs.setString(QStringLiteral("currencyName"), QStringLiteral("Taka, Bangladesh"));
            prefs.setBool(QStringLiteral("skip_on_boding"), true);
            prefs.setBool(QStringLiteral("isPrintEnable"), false);
            prefs.setString(QStringLiteral("token"), QStringLiteral("old"));
            // Removing a key that was set in the same session must also keep it out of the file:
            // neither old nor an empty text may come back.
            prefs.remove(QStringLiteral("token"));
        }
        QVERIFY(QFile::exists(ini));
        SettingsPreferences reread(ini);
        QCOMPARE(reread.string(QStringLiteral("currency")), std::optional<QString>(QStringLiteral("৳")));
        QCOMPARE(reread.string(QStringLiteral("currencyName")), std::optional<QString>(QStringLiteral("Taka, Bangladesh")));
        QCOMPARE(reread.boolean(QStringLiteral("skip_on_boding")), std::optional<bool>(true));
        // A stored false must be told apart from an absent key: the first is an optional holding
        // false, the second an empty optional. Since INI values are text, the word false must not
        // count as true just for being non-empty.
        QCOMPARE(reread.boolean(QStringLiteral("isPrintEnable")), std::optional<bool>(false));
        QVERIFY(!reread.contains(QStringLiteral("token")));
        QCOMPARE(reread.string(QStringLiteral("token")), std::nullopt);
        // A key that was never written reads the same way as the removed one above.
        QCOMPARE(reread.string(QStringLiteral("lang")), std::nullopt);
        // A text that is not a truth value is no boolean.
        QCOMPARE(reread.boolean(QStringLiteral("currency")), std::nullopt);
    }

    // Each name holds characters that a shell, an option parser or a URL parser would treat
    // specially. If such a name were pasted into a command line or a URL string, it would be
    // split, executed or cut short.
    void fileOpenerHandsOverOneFileUrl_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("spaces") << QStringLiteral("Orvella-My Shop-INV 12.pdf");
        QTest::newRow("semicolon") << QStringLiteral("a b; touch pwned; c.pdf");
        QTest::newRow("substitution") << QStringLiteral("$(touch pwned) `id`.xlsx");
        QTest::newRow("option-like") << QStringLiteral("--help.pdf");
        QTest::newRow("quotes and ampersand") << QStringLiteral("it's \"x\" & y.pdf");
        // In URL text # starts a fragment and % starts an escape, so this name survives only if
        // the path is encoded when the URL is built.
        QTest::newRow("hash and percent") << QStringLiteral("#1 100%.pdf");
    }

    void fileOpenerHandsOverOneFileUrl()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();

        UrlRecorder recorder;
        // From here on QDesktopServices passes file URLs to the recorder instead of starting a
        // desktop program. The handler is process-wide and has to be taken off again.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "handle");
        DesktopFileOpener opener; // through QDesktopServices, as in the program
        // The result is kept and checked only after the handler is gone. A failing QVERIFY returns
        // from the slot at once and would skip the unset call, leaving the handler registered for
        // later tests.
        const bool ok = opener.open(path);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

        QVERIFY(ok);
        QCOMPARE(recorder.urls.size(), 1);
        const QUrl url = recorder.urls.first();
        QVERIFY(url.isLocalFile());
        // toLocalFile() undoes the URL encoding, so equality shows that the full name made the
        // round trip, including spaces, quotes, # and %.
        QCOMPARE(url.toLocalFile(), QFileInfo(path).absoluteFilePath());
        // Two of the names contain the command touch pwned. Had a shell run it, the file would
        // appear in the working directory of that shell, so both likely places are checked.
        QVERIFY(!QFile::exists(QDir(dir.path()).filePath(QStringLiteral("pwned"))));
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("pwned"))));
    }

    void fileOpenerRefusesWhatIsNotAFile()
    {
        QTemporaryDir dir;
        QList<QUrl> opened;
        // The callable stands in for the desktop and reports success, so a false from open() below
        // can only come from the opener's own checks.
        DesktopFileOpener opener([&](const QUrl& url) {
            opened.append(url);
            return true;
        });
        // An empty path, a missing file and an existing directory are each refused before the
        // callable is reached, which the empty list confirms.
        QVERIFY(!opener.open(QString()));
        QVERIFY(!opener.open(dir.filePath(QStringLiteral("missing.pdf"))));
        QVERIFY(!opener.open(dir.path()));
        QVERIFY(opened.isEmpty());
    }

    // The expected flag serves twice in the test: as the return value of launch() and, as one or
    // zero, as the number of URLs passed on.
    void urlLauncherOpensOnlyLinkSchemes_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << QStringLiteral("https://example.org/privacy") << true;
        QTest::newRow("http") << QStringLiteral("http://example.org") << true;
        QTest::newRow("mailto") << QStringLiteral("mailto:help@example.org") << true;
        QTest::newRow("tel") << QStringLiteral("tel:+8801700000000") << true;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        // The scheme is accepted but there is no host to open, so matching on the scheme alone is
        // not enough.
        QTest::newRow("no host") << QStringLiteral("https://") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void urlLauncherOpensOnlyLinkSchemes()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        QList<QUrl> launched;
        // Returns true for whatever it gets, so a refused row proves that the launcher itself said
        // no without calling the hook.
        DesktopUrlLauncher launcher([&](const QUrl& u) {
            launched.append(u);
            return true;
        });
        QCOMPARE(launcher.launch(QUrl(url)), opened);
        QCOMPARE(launched.size(), opened ? 1 : 0);
    }

    void shareSavesACopyOrRevealsTheFolder()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("report.pdf"));
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4 body");
        file.close();
        const QString target = dir.filePath(QStringLiteral("copy/elsewhere.pdf"));
        QDir().mkpath(dir.filePath(QStringLiteral("copy")));
        // The target already exists with other content, so saving must replace the file: a plain
        // QFile::copy refuses to overwrite.
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();

        DesktopShareService::Choice choice = DesktopShareService::Choice::SaveCopy;
        QString suggested;
        QList<QUrl> revealed;
        DesktopShareService::Hooks hooks;
        // The hook captures choice by reference, so assigning the local variable later steers the
        // service that has already been built.
        hooks.choose = [&](const QString&, const QString&) { return choice; };
        hooks.savePath = [&](const QString& s) {
            suggested = s;
            return target;
        };
        hooks.openUrl = [&](const QUrl& url) {
            revealed.append(url);
            return true;
        };
        DesktopShareService share(hooks);

        QCOMPARE(share.shareFile(source, QStringLiteral("application/pdf"), QStringLiteral("Report")), ShareOutcome::Shared);
        // Only the file name of the suggestion is checked, which leaves the service free to
        // propose any folder.
        QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("report.pdf"));
        QFile copy(target);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("%PDF-1.4 body"));
        copy.close();

        choice = DesktopShareService::Choice::RevealFolder;
        QCOMPARE(share.shareFile(source, QStringLiteral("application/pdf"), QString()), ShareOutcome::Shared);
        // The count covers the earlier save as well: saving a copy opened nothing, and revealing
        // opened exactly one URL, the folder and not the file.
        QCOMPARE(revealed.size(), 1);
        QCOMPARE(revealed.first().toLocalFile(), QFileInfo(source).absolutePath());

        choice = DesktopShareService::Choice::Cancel;
        QCOMPARE(share.shareFile(source, QString(), QString()), ShareOutcome::Cancelled);
        // The choice is still Cancel at this point, yet the outcome is Failed. A missing source
        // therefore takes precedence over the user's answer.
        QCOMPARE(share.shareFile(dir.filePath(QStringLiteral("missing.pdf")), QString(), QString()), ShareOutcome::Failed);

        // The save dialog cancelled: nothing is copied.
        choice = DesktopShareService::Choice::SaveCopy;
        // Changes the local hooks only, so the next line builds a new service from them. An empty
        // path is how the save dialog reports that it was cancelled.
        hooks.savePath = [](const QString&) { return QString(); };
        QCOMPARE(DesktopShareService(hooks).shareFile(source, QString(), QString()), ShareOutcome::Cancelled);
    }

    void aFailedShareCopyKeepsTheFileAlreadyThere()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("report.pdf"));
        const QString target = dir.filePath(QStringLiteral("kept.pdf"));
        // Each QFile goes out of scope at the end of its turn, which flushes and closes it before
        // the share starts.
        for (const auto& [path, body] : { std::pair(source, QByteArray("new")), std::pair(target, QByteArray("earlier")) }) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(body);
        }
        DesktopShareService::Hooks hooks;
        hooks.choose = [](const QString&, const QString&) { return DesktopShareService::Choice::SaveCopy; };
        // The file to share goes away while the user chooses where to save it.
        hooks.savePath = [&](const QString&) {
            // Deleting the source inside this hook places the loss after the service was called
            // with an existing file and before it copies. A service that cleared the target first
            // would then have nothing to put back.
            QFile::remove(source);
            return target;
        };
        DesktopShareService share(hooks);
        QCOMPARE(share.shareFile(source, QStringLiteral("application/pdf"), QString()), ShareOutcome::Failed);
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("earlier"));
        // The hook removed report.pdf, so kept.pdf must be the only file left. A partly written
        // temporary file would show up in this listing.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("kept.pdf") });
    }

    // The system monitor settles only the clear case, online; a local or site network (a shop
    // server with no route to the internet) and a network it calls down (a LAN without a
    // default route) are confirmed by the configured server itself.
    void serverDecidesWhatTheMonitorCannot_data()
    {
        using R = QNetworkInformation::Reachability;
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<bool>("online");
        QTest::newRow("local network, server answers") << int(R::Local) << true << true;
        QTest::newRow("site network, server answers") << int(R::Site) << true << true;
        QTest::newRow("local network, no server") << int(R::Local) << false << false;
        QTest::newRow("no state, server answers") << int(R::Unknown) << true << true;
        QTest::newRow("no state, no server") << int(R::Unknown) << false << false;
        // The monitor's word is enough here: the closed port does not turn the answer to offline.
        QTest::newRow("online, server down") << int(R::Online) << false << true;
        // The opposite case: the monitor says disconnected, but a server that can be reached wins.
        QTest::newRow("disconnected, server up") << int(R::Disconnected) << true << true;
        QTest::newRow("disconnected, no server") << int(R::Disconnected) << false << false;
    }
    void serverDecidesWhatTheMonitorCannot()
    {
        QFETCH(int, state);
        QFETCH(bool, serverUp);
        QFETCH(bool, online);
        QTcpServer server;
        // Listening without a port number lets the system pick a free one. For the rows without a
        // server the port is closed again, which leaves an address where nothing listens.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const quint16 port = server.serverPort();
        if (!serverUp)
            server.close();
        // The state lives in a shared pointer held by the callable too, so the service can read it
        // for as long as it keeps the callable.
        auto systemState = std::make_shared<QNetworkInformation::Reachability>(QNetworkInformation::Reachability(state));
        NetworkReachability reachability([systemState] { return *systemState; });
        reachability.setProbeTimeout(std::chrono::seconds(3));
        reachability.setProbeTarget(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port)));
        // The test server accepts connections but never writes a reply, so an open port must be
        // enough to count as online. The returned answer and the stored one have to agree.
        QCOMPARE(await(reachability.check()), online);
        QCOMPARE(reachability.isOnline(), online);
    }

    // A change of the monitor's state to a local network asks the server at once.
    void aLocalNetworkStateIsProbed()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const quint16 port = server.serverPort();
        server.close();
        auto systemState = std::make_shared<QNetworkInformation::Reachability>(QNetworkInformation::Reachability::Online);
        NetworkReachability reachability([systemState] { return *systemState; });
        reachability.setProbeTimeout(std::chrono::seconds(3));
        reachability.setProbeTarget(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port)));
        // With the state Online the closed port has no effect yet, which gives the later change to
        // offline a known starting point.
        QVERIFY(reachability.isOnline());
        QSignalSpy changes(&reachability, &Reachability::onlineChanged);
        *systemState = QNetworkInformation::Reachability::Local;
        // Called by hand in place of the monitor's own notification. The answer arrives later
        // through the event loop, so the spy waits for it. Its 5 seconds exceed the probe timeout
        // of 3, so even a probe that runs into its timeout can still report.
        reachability.systemStateChanged();
        QVERIFY(changes.wait(5000));
        QCOMPARE(changes.at(0).at(0).toBool(), false);
        // The server comes up on the same network: the next check finds it.
        QVERIFY(server.listen(QHostAddress::LocalHost, port));
        QVERIFY(await(reachability.check()));
        QVERIFY(reachability.isOnline());
    }

    void probeFollowsTheServerHost()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const quint16 port = server.serverPort();
        // Passing false leaves the system monitor out, as source() confirms, so the probes alone
        // decide the state.
        NetworkReachability reachability(false);
        QCOMPARE(reachability.source(), NetworkReachability::Source::Probe);
        reachability.setProbeTimeout(std::chrono::seconds(3));
        QSignalSpy changes(&reachability, &Reachability::onlineChanged);

        // Nothing to probe yet: the last answer stands.
        QVERIFY(await(reachability.check()));

        reachability.setProbeTarget(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(port)));
        QVERIFY(await(reachability.check()));
        // Online was the starting state and the probe agreed, so no signal is due: the signal
        // marks a change, not a completed check.
        QCOMPARE(changes.size(), 0);

        server.close();
        QVERIFY(!await(reachability.check()));
        QVERIFY(!reachability.isOnline());
        // The first check after the server closed flips the state and emits once, with false as
        // the argument. The later recovery adds exactly one more, with true.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.at(0).at(0).toBool(), false);

        QVERIFY(server.listen(QHostAddress::LocalHost, port));
        QVERIFY(await(reachability.check()));
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes.at(1).at(0).toBool(), true);
    }

    // A minimised program asks the server nothing; resumed, it asks again every interval.
    void theProbeRestsWhileTheProgramIsPaused()
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        int connections = 0;
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            // One newConnection signal may stand for several waiting sockets, so the loop takes
            // them until nextPendingConnection() returns null. Each socket is released through the
            // event loop, which keeps the count running without piling up open connections.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                ++connections;
                socket->deleteLater();
            }
        });
        // Declared before the service that follows it, so it is destroyed after it.
        fakes::FakeAppLifecycle lifecycle;
        NetworkReachability reachability(false);
        reachability.setProbeTimeout(std::chrono::seconds(3));
        reachability.setProbeInterval(std::chrono::milliseconds(20));
        reachability.followLifecycle(&lifecycle);
        reachability.setProbeTarget(QUrl(QStringLiteral("http://127.0.0.1:%1/api/v1").arg(server.serverPort())));
        QVERIFY(reachability.isProbing());
        // Setting the target may cause a first connection by itself; waiting for a second one
        // shows that the 20 ms interval repeats.
        QVERIFY(QTest::qWaitFor([&] { return connections >= 2; }));

        lifecycle.setState(AppLifecycle::State::Paused);
        // The pause takes effect within setState(), without a turn of the event loop. It is
        // checked through isProbing() and not by waiting for silence.
        QVERIFY(!reachability.isProbing());
        lifecycle.setState(AppLifecycle::State::Resumed);
        QVERIFY(reachability.isProbing());
        // Only connections counted after this point prove that probing has started again.
        const int before = connections;
        QVERIFY(QTest::qWaitFor([&] { return connections > before; }));
    }

    void applicationStateMapsToResumedAndPaused_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("onScreen");
        QTest::addColumn<bool>("resumed");
        QTest::newRow("active") << int(Qt::ApplicationActive) << true << true;
        // Inactive alone does not settle the matter. With a window still on screen, losing the
        // focus leaves the program resumed; with none on screen, as in the next row, the same
        // state means paused.
        QTest::newRow("another program has the focus") << int(Qt::ApplicationInactive) << true << true;
        QTest::newRow("every window minimised or hidden") << int(Qt::ApplicationInactive) << false << false;
        // Hidden and suspended pause the program even when the on-screen flag is true, so that
        // flag matters only for the inactive state.
        QTest::newRow("hidden by the system") << int(Qt::ApplicationHidden) << true << false;
        QTest::newRow("suspended") << int(Qt::ApplicationSuspended) << true << false;
    }

    void applicationStateMapsToResumedAndPaused()
    {
        QFETCH(int, state);
        QFETCH(bool, onScreen);
        QFETCH(bool, resumed);
        QCOMPARE(ApplicationStateLifecycle::stateFor(static_cast<Qt::ApplicationState>(state), onScreen),
                 resumed ? AppLifecycle::State::Resumed : AppLifecycle::State::Paused);
    }

    // Minimising or hiding the window pauses; restoring it resumes.
    void windowStatesDriveTheLifecycle()
    {
        QWindow window;
        window.resize(200, 100);
        ApplicationStateLifecycle lifecycle;
        // Attached before the window is shown, so the count at the end covers every change from
        // the start of the lifecycle object's use.
        QSignalSpy changes(&lifecycle, &AppLifecycle::stateChanged);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window system reports its changes asynchronously, so each step polls until the state
        // arrives. Checking at each step also stops two changes from merging into none.
        QTRY_COMPARE(lifecycle.state(), AppLifecycle::State::Resumed);
        window.showMinimized();
        QTRY_COMPARE(lifecycle.state(), AppLifecycle::State::Paused);
        window.showNormal();
        QTRY_COMPARE(lifecycle.state(), AppLifecycle::State::Resumed);
        window.hide();
        QTRY_COMPARE(lifecycle.state(), AppLifecycle::State::Paused);
        // Minimising, restoring and hiding make three changes. Showing the window adds no fourth,
        // so the lifecycle must already start out as resumed.
        QCOMPARE(changes.size(), 3);
    }

    void printRendersEveryPageOntoThePrinter()
    {
        // A two-page document is built in memory. The painter ends before the writer goes away,
        // and the block then destroys the writer before the buffer, so the bytes are complete when
        // they are used below.
        QByteArray pdf;
        {
            QBuffer buffer(&pdf);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            painter.drawText(100, 100, QStringLiteral("page one"));
            writer.newPage();
            painter.drawText(100, 100, QStringLiteral("page two"));
            painter.end();
        }
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("printed.pdf"));
        // PDF output to a file makes the test independent of any installed printer and lets the
        // result be opened again.
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        QVERIFY(PdfPrintDialog::renderToPrinter(pdf, printer));
        QPdfDocument printed;
        printed.load(out);
        QCOMPARE(printed.status(), QPdfDocument::Status::Ready);
        // Both pages must arrive. Rendering only the first one, or forgetting to start a new page,
        // would give a count of one.
        QCOMPARE(printed.pageCount(), 2);

        QPrinter refused(QPrinter::ScreenResolution);
        refused.setOutputFormat(QPrinter::PdfFormat);
        refused.setOutputFileName(dir.filePath(QStringLiteral("never.pdf")));
        // Bytes that are not a PDF, such as an error page sent by a server, must yield false and
        // not a blank print.
        QVERIFY(!PdfPrintDialog::renderToPrinter(QByteArray("<html>error page</html>"), refused));
    }

    void fakesArePublishedUnderEveryChannel()
    {
        ChannelRegistry registry;
        // Constructing the bundle publishes the fakes in the registry. Its members point at the
        // same objects, so a test can set up a fake directly while the code under test reaches it
        // through its channel.
        fakes::FakeServices services(registry);
        QVERIFY(publishedAs<CredentialStore>(registry, QString::fromLatin1(channels::credentialStore), services.credentialStore));
        QVERIFY(publishedAs<Preferences>(registry, QString::fromLatin1(channels::preferences), services.preferences));
        QVERIFY(publishedAs<Reachability>(registry, QString::fromLatin1(channels::reachability), services.reachability));
        QVERIFY(publishedAs<AppLifecycle>(registry, QString::fromLatin1(channels::appLifecycle), services.appLifecycle));
        QVERIFY(publishedAs<FileOpener>(registry, QString::fromLatin1(channels::fileOpener), services.fileOpener));
        QVERIFY(publishedAs<ShareService>(registry, QString::fromLatin1(channels::share), services.share));
        QVERIFY(publishedAs<UrlLauncher>(registry, QString::fromLatin1(channels::urlLauncher), services.urlLauncher));
        QVERIFY(publishedAs<FilePicker>(registry, QString::fromLatin1(channels::filePicker), services.filePicker));
        QVERIFY(publishedAs<ImagePicker>(registry, QString::fromLatin1(channels::imagePicker), services.imagePicker));
        QVERIFY(publishedAs<CameraFrames>(registry, QString::fromLatin1(channels::cameraFrames), services.cameraFrames));
        QVERIFY(publishedAs<PrintDialog>(registry, QString::fromLatin1(channels::printDialog), services.printDialog));
        QVERIFY(publishedAs<HtmlToPdf>(registry, QString::fromLatin1(channels::htmlToPdf), services.htmlToPdf));
        QVERIFY(publishedAs<Clock>(registry, QString::fromLatin1(channels::clock), services.clock));
        QVERIFY(publishedAs<PreferredLanguages>(registry, QString::fromLatin1(channels::preferredLanguages), services.preferredLanguages));
        QVERIFY(publishedAs<StandardPaths>(registry, QString::fromLatin1(channels::standardPaths), services.standardPaths));
        QVERIFY(publishedAs<PackageInfo>(registry, QString::fromLatin1(channels::packageInfo), services.packageInfo));

        // The fakes behave as a test expects through their interfaces.
        auto* store = registry.service<CredentialStore>(QString::fromLatin1(channels::credentialStore));
        QVERIFY(await(store->write(QStringLiteral("pos_token"), QStringLiteral("t"))));
        // Written through the interface and read from the fake's own table, which shows that both
        // lead to the same data.
        QCOMPARE(services.credentialStore->entries.value(QStringLiteral("pos_token")), QStringLiteral("t"));
        auto* reach = registry.service<Reachability>(QString::fromLatin1(channels::reachability));
        QSignalSpy changes(reach, &Reachability::onlineChanged);
        // Changes the fake's answer without a signal. The single signal counted below therefore
        // comes from check(), which finds the new state.
        services.reachability->setOnlineSilently(false);
        QVERIFY(!await(reach->check()));
        QCOMPARE(services.reachability->checkCount(), 1);
        QCOMPARE(changes.size(), 1);
        services.reachability->emitStatus(false); // a repeated status still arrives
        QCOMPARE(changes.size(), 2);
        QVERIFY(QDir(services.standardPaths->documents()).exists());
        // The documents folder exists and stays below the fake's own root, so files a test writes
        // there do not reach the user's folders.
        QVERIFY(isInside(services.standardPaths->documents(), services.standardPaths->root()));
    }

    void fakeClockFiresTimersInOrderOfDueTime()
    {
        fakes::FakeClock clock;
        const QDateTime start = clock.now();
        QObject owner;
        // The later timer is created and started first, so the expected order can only come from
        // the due times and not from the order of creation.
        ClockTimer* late = clock.createTimer(&owner);
        ClockTimer* early = clock.createTimer(&owner);
        QStringList fired;
        QList<qint64> at;
        QObject::connect(late, &ClockTimer::timeout, &owner, [&] {
            fired << QStringLiteral("late");
            // Reads the clock inside the handler, to show that it stands at the due time of the
            // timer being fired and not already at the end of the advance.
            at << start.msecsTo(clock.now());
        });
        QObject::connect(early, &ClockTimer::timeout, &owner, [&] {
            fired << QStringLiteral("early");
            at << start.msecsTo(clock.now());
        });
        late->start(std::chrono::milliseconds(3000));
        early->start(std::chrono::milliseconds(1000));
        // One millisecond short of the first due time, so nothing may fire yet.
        clock.advance(std::chrono::milliseconds(999));
        QVERIFY(fired.isEmpty());
        // A single advance from 999 to 5999 passes both due times. It has to stop at 1000 and at
        // 3000 on the way, firing early and then late.
        clock.advance(std::chrono::milliseconds(5000));
        QCOMPARE(fired, (QStringList{QStringLiteral("early"), QStringLiteral("late")}));
        QCOMPARE(at, (QList<qint64>{1000, 3000}));
        QCOMPARE(start.msecsTo(clock.now()), 5999);
        // Each timer fired once and is no longer active. A repeating 1000 ms timer would have
        // fired five times by 5999.
        QCOMPARE(clock.activeTimerCount(), 0);
    }

    void pluginsPublishTheRealServices()
    {
        ChannelRegistry registry;
        using Routine = void (*)(PluginRegistrar&);
        // Pairs each plugin key with its registration routine. The test calls them itself, so it
        // depends on this list: a new plugin has to be added here before its service can be found
        // below.
        const QList<QPair<const char*, Routine>> routines{
            {"PrinterBluetoothPlugin", &plugins::registerPrinterBluetooth},
            {"ReachabilityPlugin", &plugins::registerReachability},
            {"FilePickerPlugin", &plugins::registerFilePicker},
            {"FileSelectorPlugin", &plugins::registerFileSelector},
            {"BluetoothLePlugin", &plugins::registerBluetoothLe},
            {"BarcodeCameraPlugin", &plugins::registerBarcodeCamera},
            {"PlatformUtilsPlugin", &plugins::registerPlatformUtils},
            {"FileOpenerPlugin", &plugins::registerFileOpener},
            {"PackageInfoPlugin", &plugins::registerPackageInfo},
            {"StandardPathsPlugin", &plugins::registerStandardPaths},
            {"PdfRasterPlugin", &plugins::registerPdfRaster},
            {"PrinterThermalPlugin", &plugins::registerPrinterThermal},
            {"PdfPrintSharePlugin", &plugins::registerPdfPrintShare},
            {"SharePlugin", &plugins::registerShare},
            {"PreferencesPlugin", &plugins::registerPreferences},
            {"UrlLauncherPlugin", &plugins::registerUrlLauncher},
        };
        // Each routine gets the registrar for its own key, and all of them publish into the one
        // registry that is queried afterwards.
        for (const auto& [key, routine] : routines)
            routine(registry.registrarForPlugin(QString::fromLatin1(key)));

        QVERIFY(registry.service<CredentialStore>(QString::fromLatin1(channels::credentialStore)));
        QVERIFY(registry.service<Preferences>(QString::fromLatin1(channels::preferences)));
        QVERIFY(registry.service<Reachability>(QString::fromLatin1(channels::reachability)));
        QVERIFY(registry.service<AppLifecycle>(QString::fromLatin1(channels::appLifecycle)));
        QVERIFY(registry.service<FileOpener>(QString::fromLatin1(channels::fileOpener)));
        QVERIFY(registry.service<ShareService>(QString::fromLatin1(channels::share)));
        QVERIFY(registry.service<UrlLauncher>(QString::fromLatin1(channels::urlLauncher)));
        QVERIFY(registry.service<FilePicker>(QString::fromLatin1(channels::filePicker)));
        QVERIFY(registry.service<ImagePicker>(QString::fromLatin1(channels::imagePicker)));
        QVERIFY(registry.service<CameraFrames>(QString::fromLatin1(channels::cameraFrames)));
        QVERIFY(registry.service<PrintDialog>(QString::fromLatin1(channels::printDialog)));
        QVERIFY(registry.service<HtmlToPdf>(QString::fromLatin1(channels::htmlToPdf)));
        QVERIFY(registry.service<Clock>(QString::fromLatin1(channels::clock)));
        QVERIFY(registry.service<PreferredLanguages>(QString::fromLatin1(channels::preferredLanguages)));
        QVERIFY(registry.service<StandardPaths>(QString::fromLatin1(channels::standardPaths)));
        QVERIFY(registry.service<PackageInfo>(QString::fromLatin1(channels::packageInfo)));
        // Matches the sixteen services looked up above, so a plugin that publishes a further
        // channel makes this fail until the test covers it. It does not count routines: the
        // Bluetooth LE routine runs too, yet its channel stays empty, as the next check requires.
        QCOMPARE(registry.channelNames().size(), 16);
        QVERIFY(!registry.channel(QString::fromLatin1(channels::bluetoothLe)));
    }
};

// Generates main() with an application object, which the window, printing and event loop tests
// need. The moc output is included below because the classes with Q_OBJECT are defined in this
// source and not in a header.
QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
