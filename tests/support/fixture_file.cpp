/*
 * Turns fixture JSON into answers registered on a FakeServer. The main file and then each side
 * file pass through serveOne, which registers one route per usable key. The first file that fails
 * ends the run with its message, and routes registered before it stay in place. Plain answers are
 * built once up front, while an answer with a form becomes a handler that chooses between two
 * ready responses when a request arrives.
 */
#include "support/fixture_file.h"

#include "support/fake_server.h"
#include "support/recorded_request.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

namespace orvella::test {

namespace {

// A missing "status" becomes 200 and a missing "body" becomes {}. The answer must be a JSON
// object, since value() throws on any other type.
FakeResponse responseOf(const nlohmann::ordered_json& answer)
{
    const QByteArray body = QByteArray::fromStdString(answer.value("body", nlohmann::ordered_json::object()).dump());
    return FakeResponse::json(answer.value("status", 200), body);
}

QString serveOne(FakeServer& server, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + path;
    // With exceptions turned off, malformed text yields a discarded value that is not an object,
    // so it takes the same failure path as a top-level array.
    const auto fixture = nlohmann::ordered_json::parse(file.readAll().toStdString(), nullptr, false);
    if (!fixture.is_object())
        return path + QStringLiteral(": the fixture is not a JSON object");
    for (const auto& [name, answer] : fixture.items()) {
        const QString key = QString::fromStdString(name);
        // For "GET /api/v1/x" the blank is at 3, giving method "GET" and path "/api/v1/x". Keys
        // without a blank are skipped without an error.
        const qsizetype blank = key.indexOf(QLatin1Char(' '));
        if (blank < 0 || !answer.is_object())
            continue;
        const FakeResponse response = responseOf(answer);
        const auto form = answer.find("form");
        if (form == answer.end() || !form->is_object()) {
            server.on(key.left(blank).toLatin1(), key.mid(blank + 1), response);
            continue;
        }
        // The answer only for a form that carries these values; any other gets "otherwise".
        QList<QPair<QString, QString>> expected;
        // Values that are not strings are compared by their JSON text, so 5 matches a sent "5" and
        // true matches "true".
        for (const auto& [field, value] : form->items())
            expected.append({QString::fromStdString(field),
                             QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump())});
        const FakeResponse otherwise = responseOf(answer.value("otherwise", nlohmann::ordered_json::object()));
        server.on(key.left(blank).toLatin1(), key.mid(blank + 1),
                  [expected, response, otherwise](const RecordedRequest& request) {
                      for (const auto& [field, value] : expected) {
                          // A multipart part takes precedence over a form field of the same name.
                          // A field missing from both reads as empty text.
                          const MultipartPart* part = request.part(field.toUtf8());
                          const QString sent = part ? part->text() : request.formField(field);
                          if (sent != value)
                              return otherwise;
                      }
                      return response;
                  });
    }
    return {};
}

} // namespace

QString serveFixtureFile(FakeServer& server, const QString& path)
{
    if (QString failure = serveOne(server, path); !failure.isEmpty())
        return failure;
    // Each screen's answers may live in a file of their own beside the main fixture:
    // "<name>.d/*.json", read in name order after the main file (a later file wins).
    const QFileInfo info(path);
    // Only the last suffix is dropped: "shop.v2.json" looks in "shop.v2.d". A folder that does not
    // exist lists no files, so the main file alone is enough.
    const QDir extra(info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".d"));
    const QStringList files = extra.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        if (QString failure = serveOne(server, extra.filePath(name)); !failure.isEmpty())
            return failure;
    }
    return {};
}

} // namespace orvella::test
