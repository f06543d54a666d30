/*
 * Builds canned answers: the static factories fill a default FakeResponse for one kind of answer,
 * and the other methods adjust it and return the same object, so calls can be chained. Nothing is
 * sent here.
 */
#include "support/fake_response.h"

namespace orvella::test {

FakeResponse FakeResponse::json(int status, const QByteArray& body)
{
    return text(status, body, "application/json");
}

FakeResponse FakeResponse::html(int status, const QByteArray& body)
{
    return text(status, body, "text/html; charset=utf-8");
}

FakeResponse FakeResponse::text(int status, const QByteArray& body, const QByteArray& contentType)
{
    FakeResponse r;
    r.status = status;
    r.body = body;
    r.headers.append({QByteArrayLiteral("Content-Type"), contentType});
    return r;
}

FakeResponse FakeResponse::empty(int status)
{
    FakeResponse r;
    r.status = status;
    return r;
}

FakeResponse FakeResponse::hanging()
{
    FakeResponse r;
    r.hang = true;
    return r;
}

FakeResponse FakeResponse::droppedConnection()
{
    FakeResponse r;
    r.drop = Drop::Close;
    return r;
}

FakeResponse FakeResponse::resetConnection()
{
    FakeResponse r;
    r.drop = Drop::Reset;
    return r;
}

// Shows only when bytes is smaller than the body: of a 10-byte body, 4 sends four bytes and
// closes, while 10 sends it whole.
FakeResponse& FakeResponse::withBodyCutAt(qsizetype bytes)
{
    cutBodyAt = bytes;
    return *this;
}

FakeResponse& FakeResponse::trickled(int pieces, int gapMs)
{
    tricklePieces = pieces;
    trickleGapMs = gapMs;
    return *this;
}

// Needs trickled() as well: trickled(5, 20).stallingAfter(2) sends pieces 0 and 1 and then nothing
// more.
FakeResponse& FakeResponse::stallingAfter(int pieces)
{
    stallAfterPieces = pieces;
    return *this;
}

// Appends without replacing, so a second Content-Type goes out beside the first.
FakeResponse& FakeResponse::withHeader(const QByteArray& name, const QByteArray& value)
{
    headers.append({name, value});
    return *this;
}

FakeResponse& FakeResponse::withDelay(int ms)
{
    delayMs = ms;
    return *this;
}

FakeResponse& FakeResponse::closingConnection()
{
    close = true;
    return *this;
}

} // namespace orvella::test
