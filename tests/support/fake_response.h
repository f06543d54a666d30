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

    // A connection that goes away once the request has been read, before any byte of an
    // answer: closed in order (FIN) or reset (RST).
    enum class Drop { None, Close, Reset };
    Drop drop = Drop::None;
    // >= 0: the head announces the whole body's Content-Length, but only this many bytes of
    // the body are sent before the connection is closed.
    qsizetype cutBodyAt = -1;
    // > 0: the head goes out with the first of this many pieces of the body, each further one
    // trickleGapMs after the one before (a slow line that keeps answering).
    int tricklePieces = 0;
    int trickleGapMs = 0;
    // >= 0 with a trickle: after this many pieces the server falls silent for good and keeps
    // the connection open (an answer that stops in the middle).
    int stallAfterPieces = -1;

    static FakeResponse json(int status, const QByteArray& body);
    static FakeResponse json(const QByteArray& body) { return json(200, body); }
    static FakeResponse html(int status, const QByteArray& body);
    static FakeResponse text(int status, const QByteArray& body,
                             const QByteArray& contentType = "text/plain; charset=utf-8");
    static FakeResponse empty(int status);
    static FakeResponse hanging();
    // The connection is closed (FIN) right after the request was read; no answer.
    static FakeResponse droppedConnection();
    // The connection is reset (RST) right after the request was read; no answer.
    static FakeResponse resetConnection();

    FakeResponse& withHeader(const QByteArray& name, const QByteArray& value);
    FakeResponse& withDelay(int ms);
    FakeResponse& closingConnection();
    FakeResponse& withBodyCutAt(qsizetype bytes);
    FakeResponse& trickled(int pieces, int gapMs);
    FakeResponse& stallingAfter(int pieces);
};

} // namespace orvella::test
