/*
 * Runs the desktop host for real: it registers the plug-ins against a recording registry, builds
 * and shows main windows, closes the last one to end the event loop, and signs in against a local
 * fake server. A window registers its plug-ins while it is constructed, and the library behind it
 * starts once the window is shown, so checks on the unstarted state come before show(). The tests
 * share one QApplication and process-wide settings such as the API domain and the standard-path
 * test mode, which the sign-in test puts back at its end.
 */
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/varnoset_app.h"
#include "app_delegate.h"
#include "core/platform/channels.h"
#include "printing/logic/bluetooth/printer_transport.h"
#include "app_view_controller.h"
#include "generated_plugin_registrant.h"
#include "core/net/api_config.h"
#include "main_window.h"
#include "support/fake_server.h"
#include "support/fixture_file.h"
#include "support/wait.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>

namespace {

// A registry that only records which plug-ins asked for a registrar, and in what order.
class RecordingRegistry final : public orvella::PluginRegistry
{
public:
    class Registrar final : public orvella::PluginRegistrar
    {
    public:
        // The registry owns a published object. Nothing here keeps it, so it is deleted on the
        // spot, and a plug-in's own pointer to it dangles once publish() returns.
        void publish(const QString&, QObject* service) override { delete service; }
    };
    orvella::PluginRegistrar& registrarForPlugin(const QString& key) override
    {
        keys.append(key);
        return registrar;
    }
    QObject* channel(const QString&) const override { return nullptr; }

    QStringList keys;
    Registrar registrar;
};

} // namespace

class TestHost final : public QObject
{
    Q_OBJECT
private slots:
    void registersEveryPluginOnceInOrder()
    {
        RecordingRegistry registry;
        RegisterGeneratedPlugins(registry);
        const QStringList expected{
            "PrinterBluetoothPlugin", "ReachabilityPlugin", "FilePickerPlugin", "FileSelectorPlugin",
            "BluetoothLePlugin", "BarcodeCameraPlugin", "PlatformUtilsPlugin", "FileOpenerPlugin",
            "PackageInfoPlugin", "StandardPathsPlugin", "PdfRasterPlugin", "PrinterThermalPlugin",
            "PdfPrintSharePlugin", "SharePlugin", "PreferencesPlugin", "UrlLauncherPlugin"};
        QCOMPARE(registry.keys, expected);
        QCOMPARE(registry.keys.removeDuplicates(), 0);
    }

    void windowRegistersPluginsBeforeTheLibraryStarts()
    {
        MainWindow window;
        AppViewController* vc = window.viewController();
        QVERIFY(vc);
        QCOMPARE(window.centralWidget(), vc);
        // Registered during set-up; the library's entry routine has not run yet.
        QCOMPARE(vc->registry().pluginKeys(), generatedPluginKeys());
        // The receipt printers' Bluetooth LE transport comes from the host's plug-in.
        QVERIFY(vc->registry().service<orvella::printing::PrinterTransport>(
            QString::fromLatin1(orvella::channels::bluetoothLe)));
        QVERIFY(!vc->started());
        QVERIFY(!vc->findChild<QLabel*>("placeholderFirstScreen"));
        // The window keeps the frame of its resource as far as the screen allows, not the size
        // of the content.
        const QRect frame = MainWindow::fitToScreen(QRect(80, 60, 1440, 900),
                                                    QGuiApplication::primaryScreen()->availableGeometry());
        // Position and size are both compared before show(); afterwards only the size is, because
        // a window manager may place a shown window elsewhere.
        QCOMPARE(window.geometry(), frame);
        QCOMPARE(window.windowTitle(), QStringLiteral("Orvella"));

        window.show();
        QVERIFY(orvella::test::waitUntil([&] { return vc->started(); }));
        // The library's root view now fills the view controller.
        auto* root = vc->findChild<orvella::app::VarnosetApp*>();
        QVERIFY(root);
        QCOMPARE(root->parentWidget(), vc);
        QCOMPARE(window.geometry().size(), frame.size());
    }

    void windowFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("frame");
        const QRect resource(80, 60, 1440, 900);
        QTest::newRow("large screen keeps the resource") << QRect(0, 0, 1920, 1040) << resource;
        QTest::newRow("1440 x 900 screen with a panel") << QRect(0, 25, 1440, 875) << QRect(0, 25, 1440, 875);
        QTest::newRow("small screen, centred") << QRect(0, 0, 1280, 760) << QRect(0, 0, 1280, 760);
        // Only the height is cut, to 800. The width fits, but the frame is centred all the same:
        // (2560 - 1440) / 2 = 560.
        QTest::newRow("wide but short") << QRect(0, 0, 2560, 800) << QRect(560, 0, 1440, 800);
        // 80 + 1440 = 1520 passes the right edge at 1500, so the frame is centred: x is (1500 -
        // 1440) / 2 = 30 and y is (1000 - 900) / 2 = 50.
        QTest::newRow("fits in size, not in place") << QRect(0, 0, 1500, 1000) << QRect(30, 50, 1440, 900);
        QTest::newRow("second screen to the right") << QRect(1920, 0, 1280, 1024) << QRect(1920, 62, 1280, 900);
    }
    void windowFitsTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, frame);
        const QRect fitted = MainWindow::fitToScreen(QRect(80, 60, 1440, 900), available);
        QCOMPARE(fitted, frame);
        QVERIFY(available.contains(fitted));
    }

    void closingTheLastWindowQuits()
    {
        QVERIFY(AppDelegate::applicationShouldTerminateAfterLastWindowClosed());
        AppDelegate delegate(*qApp);
        QVERIFY(qApp->quitOnLastWindowClosed());
        auto* window = new MainWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The close has to arrive while exec() runs, because quitting ends a running event loop;
        // closing the window earlier would leave nothing to end it.
        QTimer::singleShot(200, window, &QWidget::close);
        QTimer failsafe;
        bool timedOut = false;
        failsafe.setSingleShot(true);
        // If closing does not end the loop, this does after 10 seconds, so the test fails instead
        // of hanging. The lambda writes to a local, which lives until exec() has returned.
        connect(&failsafe, &QTimer::timeout, qApp, [&] { timedOut = true; QCoreApplication::exit(3); });
        failsafe.start(10000);
        const int code = QCoreApplication::exec();
        QVERIFY(!timedOut);
        QCOMPARE(code, 0);
    }

    void signedInProgramHasNotLoadedTheWebEngine()
    {
        // A session of its own: nothing stored from another run.
        QStandardPaths::setTestModeEnabled(true);
        // Test mode must already be on here, or writableLocation() would name the user's real
        // folders and removeRecursively() would delete them.
        for (const auto location : { QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
                                     QStandardPaths::AppDataLocation, QStandardPaths::AppConfigLocation })
            QDir(QStandardPaths::writableLocation(location)).removeRecursively();
        orvella::test::FakeServer server;
        QCOMPARE(orvella::test::serveFixtureFile(server, QStringLiteral(ORVELLA_TEST_DATA_DIR "/dev_server.json")),
                 QString());
        orvella::APIConfig::overrideDomain(server.baseUrl().toString());
        // Several pages may hold a widget of the same name, so hidden matches are passed over.
        // Null means that none is on screen yet, which is what the waits below poll for.
        const auto visible = [](const QWidget& root, const char* name) -> QWidget* {
            for (QWidget* widget : root.findChildren<QWidget*>(QString::fromLatin1(name))) {
                if (widget->isVisible())
                    return widget;
            }
            return nullptr;
        };
        {
            MainWindow window;
            window.show();
            QVERIFY(orvella::test::waitUntil([&] { return visible(window, "signInEmail"); }));
            qobject_cast<QLineEdit*>(visible(window, "signInEmail"))->setText(QStringLiteral("demo@orvella.test"));
            qobject_cast<QLineEdit*>(visible(window, "signInPassword"))->setText(QStringLiteral("demo1234"));
            qobject_cast<QAbstractButton*>(visible(window, "signInButton"))->click();
            QVERIFY(orvella::test::waitUntil([&] { return visible(window, "home"); }));
            QCOMPARE(server.requestsTo("POST", QStringLiteral("/api/v1/sign-in")).size(), 1);

            // Signed in on Home with every native service registered: the web engine (and the
            // Qt Quick it brings) is nowhere in this process's mappings.
            QFile maps(QStringLiteral("/proc/self/maps"));
            QVERIFY(maps.open(QIODevice::ReadOnly));
            const QByteArray mapped = maps.readAll();
            // A positive control: it proves that Qt libraries appear here under their file names.
            // Without it the two absence checks below would also pass on an empty listing.
            QVERIFY(mapped.contains("libQt6Widgets"));
            QVERIFY(!mapped.contains("libQt6WebEngineCore"));
            QVERIFY(!mapped.contains("libQt6Quick"));
            QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
        }
        // The window is destroyed at the end of the block above, so it sends no requests once the
        // override is lifted.
        orvella::APIConfig::overrideDomain({});
        QStandardPaths::setTestModeEnabled(false);
    }
};

QTEST_MAIN(TestHost)
#include "test_host.moc"
