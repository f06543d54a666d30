#pragma once

#include "support/recorded_request.h"

#include <QByteArray>

namespace orvella::test {

// A canned answer of the fake server.
struct FakeResponse {
    int status = 200;
    RawHeaders headers;    // sent as given; Content-Length is added unless present
    QByteArray body;
    int delayMs = 0;       // answer after this long
    bool hang = false;     // never answer (the connection stays open until the client gives up)
    bool close = false;    // send "Connection: close" and close the connection after the answer

    static FakeResponse json(int status, const QByteArray& body);
    static FakeResponse json(const QByteArray& body) { return json(200, body); }
    static FakeResponse html(int status, const QByteArray& body);
    static FakeResponse text(int status, const QByteArray& body,
                             const QByteArray& contentType = "text/plain; charset=utf-8");
    static FakeResponse empty(int status);
    static FakeResponse hanging();

    FakeResponse& withHeader(const QByteArray& name, const QByteArray& value);
    FakeResponse& withDelay(int ms);
    FakeResponse& closingConnection();
};

} // namespace orvella::test
