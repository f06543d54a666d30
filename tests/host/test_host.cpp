#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app_delegate.h"
#include "core/platform/channels.h"
#include "printing/bluetooth/printer_transport.h"
#include "app_view_controller.h"
#include "generated_plugin_registrant.h"
#include "main_window.h"
#include "support/wait.h"

namespace {

// A registry that only records which plug-ins asked for a registrar, and in what order.
class RecordingRegistry final : public orvella::PluginRegistry
{
public:
    class Registrar final : public orvella::PluginRegistrar
    {
    public:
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
        // The window keeps the frame of its resource, not the size of the content.
        QCOMPARE(window.geometry().size(), QSize(1440, 900));
        QCOMPARE(window.windowTitle(), QStringLiteral("Orvella"));

        window.show();
        QVERIFY(orvella::test::waitUntil([&] { return vc->started(); }));
        QVERIFY(vc->findChild<QWidget*>("placeholderFirstScreen") || vc->findChildren<QWidget*>().size() > 0);
        QCOMPARE(window.geometry().size(), QSize(1440, 900));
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
        QTimer::singleShot(200, window, &QWidget::close);
        QTimer failsafe;
        bool timedOut = false;
        failsafe.setSingleShot(true);
        connect(&failsafe, &QTimer::timeout, qApp, [&] { timedOut = true; QCoreApplication::exit(3); });
        failsafe.start(10000);
        const int code = QCoreApplication::exec();
        QVERIFY(!timedOut);
        QCOMPARE(code, 0);
    }
};

QTEST_MAIN(TestHost)
#include "test_host.moc"
