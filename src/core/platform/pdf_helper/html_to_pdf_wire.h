#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// What the program and its HTML-to-PDF helper say to each other over the helper's standard
// input and output: each message is a frame of four marker bytes, a 32-bit big-endian length and
// that many bytes of payload. The program sends jobs; the helper answers each, in order, with the
// job's number.
namespace orvella::pdf_helper {

struct Job {
    quint32 id = 0;
    QByteArray html; // UTF-8
    QPageLayout layout;
    QUrl allowedOrigin;
    qint32 timeoutMs = 30000; // for each of the page's load and its PDF
};

struct Answer {
    quint32 id = 0;
    bool ok = false;
    QByteArray pdf;
    QString error; // for the user, when not ok
    QStringList blockedRequests;
};

// The largest frame either side accepts: a bigger length is a broken stream, not a document.
inline constexpr quint32 kMaxFrame = 512u << 20;

QByteArray encodeJob(const Job& job);
QByteArray encodeAnswer(const Answer& answer);

// Collects bytes as they arrive and hands out whole messages. Once a frame is malformed (another
// marker, a length past kMaxFrame, a payload that does not read) the stream is broken for good.
class FrameReader final {
public:
    enum class Kind { Job, Answer };
    explicit FrameReader(Kind kind);

    void append(const QByteArray& bytes);
    bool broken() const { return m_broken; }
    // The next whole message, if one has arrived.
    std::optional<Job> nextJob();
    std::optional<Answer> nextAnswer();

private:
    std::optional<QByteArray> nextPayload();
    // The next frame's payload as read takes it apart into a T; a payload that holds anything
    // else breaks the stream.
    template <typename T, typename Read> std::optional<T> nextFrame(Read read);

    QByteArray m_marker;
    QByteArray m_buffer;
    bool m_broken = false;
};

} // namespace orvella::pdf_helper
