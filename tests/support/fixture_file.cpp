#include "support/fixture_file.h"

#include "support/fake_server.h"

#include <QFile>

#include <nlohmann/json.hpp>

namespace orvella::test {

QString serveFixtureFile(FakeServer& server, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + path;
    const auto fixture = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    if (!fixture.is_object())
        return QStringLiteral("the fixture is not a JSON object");
    for (const auto& [name, answer] : fixture.items()) {
        const QString key = QString::fromStdString(name);
        const qsizetype blank = key.indexOf(QLatin1Char(' '));
        if (blank < 0 || !answer.is_object())
            continue;
        const QByteArray body = QByteArray::fromStdString(answer.value("body", nlohmann::ordered_json::object()).dump());
        server.on(key.left(blank).toLatin1(), key.mid(blank + 1), FakeResponse::json(answer.value("status", 200), body));
    }
    return {};
}

} // namespace orvella::test
