// Serves canned answers on 127.0.0.1 so the program can be run and looked at without a real
// server: build with -DORVELLA_API_DOMAIN=http://127.0.0.1:<port>/ and start
//   orvella_dev_server <fixture.json> [port]
// The fixture maps "METHOD /api/v1/path" to {"status": 200, "body": {...}}.

#include <QCoreApplication>
#include <QTextStream>

#include "support/fake_server.h"
#include "support/fixture_file.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: orvella_dev_server <fixture.json> [port]\n";
        return 2;
    }
    const quint16 port = args.size() > 2 ? args.at(2).toUShort() : 18080;
    orvella::test::FakeServer server(nullptr, port);
    if (!server.isListening()) {
        QTextStream(stderr) << "cannot listen on port " << port << "\n";
        return 1;
    }
    if (const QString failure = orvella::test::serveFixtureFile(server, args.at(1)); !failure.isEmpty()) {
        QTextStream(stderr) << failure << "\n";
        return 2;
    }
    QObject::connect(&server, &orvella::test::FakeServer::requestReceived, &app,
                     [](const orvella::test::RecordedRequest& r) {
                         QTextStream(stdout) << r.method << " " << r.target << "\n";
                         QTextStream(stdout).flush();
                     });
    QTextStream(stdout) << "listening on " << server.baseUrl().toString() << "\n";
    QTextStream(stdout).flush();
    return QCoreApplication::exec();
}
