// Serves canned answers on 127.0.0.1 so the program can be run and looked at without a real
// server: build with -DORVELLA_API_DOMAIN=http://127.0.0.1:<port>/ and start
//   orvella_dev_server <fixture.json> [port]
// The fixture maps "METHOD /api/v1/path" to {"status": 200, "body": {...}}.

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <nlohmann/json.hpp>

#include "support/fake_server.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: orvella_dev_server <fixture.json> [port]\n";
        return 2;
    }
    QFile file(args.at(1));
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "cannot read " << args.at(1) << "\n";
        return 2;
    }
    // Bodies are passed on as written (5.0 stays 5.0).
    const auto fixture = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    if (!fixture.is_object()) {
        QTextStream(stderr) << "the fixture is not a JSON object\n";
        return 2;
    }
    const quint16 port = args.size() > 2 ? args.at(2).toUShort() : 18080;
    orvella::test::FakeServer server(nullptr, port);
    if (!server.isListening()) {
        QTextStream(stderr) << "cannot listen on port " << port << "\n";
        return 1;
    }
    for (const auto& [name, answer] : fixture.items()) {
        const QString key = QString::fromStdString(name);
        const qsizetype blank = key.indexOf(QLatin1Char(' '));
        if (blank < 0 || !answer.is_object())
            continue;
        const QByteArray body = QByteArray::fromStdString(answer.value("body", nlohmann::ordered_json::object()).dump());
        server.on(key.left(blank).toLatin1(), key.mid(blank + 1),
                  orvella::test::FakeResponse::json(answer.value("status", 200), body));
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
