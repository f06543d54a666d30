#pragma once

#include <QString>

namespace orvella::test {

class FakeServer;

// Answers of a fixture file: a JSON object that maps "METHOD /api/v1/path" to
// {"status": 200, "body": {...}}; the bodies go out as written (5.0 stays 5.0). The files of
// a "<name>.d" folder beside it follow in name order (a later answer wins). Returns an
// empty text when every answer is in place, else why the file could not be read.
QString serveFixtureFile(FakeServer& server, const QString& path);

} // namespace orvella::test
