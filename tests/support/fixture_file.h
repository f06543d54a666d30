#pragma once

#include <QString>

namespace orvella::test {

class FakeServer;

// Answers of a fixture file: a JSON object that maps "METHOD /api/v1/path" to
// {"status": 200, "body": {...}}; the bodies go out as written (5.0 stays 5.0). The files of
// a "<name>.d" folder beside it follow in name order (a later answer wins). An answer with
// "form": {"field": "value", ...} is given only to a request whose form (or multipart) fields
// carry those values; any other request gets its "otherwise" answer. Returns an
// empty text when every answer is in place, else why the file could not be read.
QString serveFixtureFile(FakeServer& server, const QString& path);

} // namespace orvella::test
