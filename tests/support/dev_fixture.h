#pragma once

#include "support/fake_server.h"

#include <QFile>
#include <QString>

#include <nlohmann/json.hpp>

namespace orvella::test {

// The development fixture's answers ("METHOD /path": {"status", "body"}), served by the fake
// server as the development server serves them.
inline void serveDevFixture(FakeServer& server, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const auto fixture = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    if (!fixture.is_object())
        return;
    for (const auto& [name, answer] : fixture.items()) {
        const QString key = QString::fromStdString(name);
        const qsizetype blank = key.indexOf(u' ');
        if (blank < 0 || !answer.is_object())
            continue;
        const QByteArray body
            = QByteArray::fromStdString(answer.value("body", nlohmann::ordered_json::object()).dump());
        server.on(key.left(blank).toLatin1(), key.mid(blank + 1),
            FakeResponse::json(answer.value("status", 200), body));
    }
}

} // namespace orvella::test
