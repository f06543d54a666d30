/*
 * Turns jobs and answers into framed bytes and back. encodeJob() and encodeAnswer() let frame()
 * wrap what they stream; on the receiving side append() gathers bytes, nextPayload() cuts out a
 * whole frame and nextFrame() takes it apart. The reading lambdas must take the fields in their
 * encoder's order, since the payload carries no field names.
 */
#include "core/platform/pdf_helper/html_to_pdf_wire.h"

#include <QDataStream>
#include <QIODevice>
#include <QMarginsF>
#include <QPageSize>
#include <QSizeF>
#include <QtEndian>

namespace orvella::pdf_helper {

namespace {

const QByteArray kJobMarker = QByteArrayLiteral("OPJ1");
const QByteArray kAnswerMarker = QByteArrayLiteral("OPA1");
// Writer and reader must set the same version, as it fixes how Qt lays out its types in the
// stream.
constexpr QDataStream::Version kVersion = QDataStream::Qt_6_0;

// One frame: the marker, the payload's length and the payload that write puts.
template <typename Write> QByteArray frame(const QByteArray& marker, Write write)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(kVersion);
    write(stream);
    QByteArray out = marker;
    char length[4];
    qToBigEndian(quint32(payload.size()), length);
    // The count is given because the length may hold zero bytes: a payload of 300 bytes has the
    // length 00 00 01 2C and makes a frame of 308.
    out.append(length, 4);
    out.append(payload);
    return out;
}

// A page layout as its parts: the page by its standard id, or by its size where it has none.
void writeLayout(QDataStream& out, const QPageLayout& layout)
{
    const QPageSize size = layout.pageSize();
    out << qint32(size.id()) << size.definitionSize() << qint32(size.definitionUnits())
        << qint32(layout.orientation()) << layout.margins() << qint32(layout.units())
        << layout.minimumMargins() << qint32(layout.mode());
}

QPageLayout readLayout(QDataStream& in)
{
    qint32 id = 0, units = 0, orientation = 0, marginUnits = 0, mode = 0;
    QSizeF definition;
    QMarginsF margins, minimum;
    in >> id >> definition >> units >> orientation >> margins >> marginUnits >> minimum >> mode;
    // Only a Custom page is rebuilt from its measures, as that id names no standard size.
    const QPageSize size = id != QPageSize::Custom ? QPageSize(QPageSize::PageSizeId(id))
                                                   : QPageSize(definition, QPageSize::Unit(units));
    QPageLayout layout(
        size, QPageLayout::Orientation(orientation), margins, QPageLayout::Unit(marginUnits), minimum);
    layout.setMode(QPageLayout::Mode(mode));
    return layout;
}

} // namespace

QByteArray encodeJob(const Job& job)
{
    return frame(kJobMarker, [&job](QDataStream& out) {
        out << job.id << job.html;
        writeLayout(out, job.layout);
        out << job.allowedOrigin << job.timeoutMs;
    });
}

QByteArray encodeAnswer(const Answer& answer)
{
    return frame(kAnswerMarker, [&answer](QDataStream& out) {
        out << answer.id << answer.ok << answer.pdf << answer.error << answer.blockedRequests;
    });
}

FrameReader::FrameReader(Kind kind)
    : m_marker(kind == Kind::Job ? kJobMarker : kAnswerMarker)
{
}

void FrameReader::append(const QByteArray& bytes)
{
    if (!m_broken)
        m_buffer.append(bytes);
}

// An empty result means either that more bytes are needed or that the stream is broken; broken()
// tells the two apart.
std::optional<QByteArray> FrameReader::nextPayload()
{
    if (m_broken || m_buffer.size() < 8)
        return std::nullopt;
    if (!m_buffer.startsWith(m_marker)) {
        m_broken = true;
        return std::nullopt;
    }
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData() + 4);
    // Checked before waiting for the payload, so that the reader does not gather bytes towards an
    // impossible length.
    if (length > kMaxFrame) {
        m_broken = true;
        return std::nullopt;
    }
    // With a length of 300, a buffer of 307 bytes waits and one of 308 passes.
    if (quint64(m_buffer.size()) < 8 + quint64(length))
        return std::nullopt;
    QByteArray payload = m_buffer.mid(8, qsizetype(length));
    // What remains begins the next frame, so several frames from one append() come out in
    // successive calls.
    m_buffer.remove(0, 8 + qsizetype(length));
    if (m_buffer.isEmpty())
        m_buffer = QByteArray(); // let a big document's bytes go
    return payload;
}

template <typename T, typename Read> std::optional<T> FrameReader::nextFrame(Read read)
{
    const std::optional<QByteArray> payload = nextPayload();
    if (!payload)
        return std::nullopt;
    QDataStream in(*payload);
    in.setVersion(kVersion);
    T value;
    read(in, value);
    // The status catches a payload that ends too early, atEnd() one with bytes left over.
    if (in.status() != QDataStream::Ok || !in.atEnd()) {
        m_broken = true;
        return std::nullopt;
    }
    return value;
}

std::optional<Job> FrameReader::nextJob()
{
    return nextFrame<Job>([](QDataStream& in, Job& job) {
        in >> job.id >> job.html;
        job.layout = readLayout(in);
        in >> job.allowedOrigin >> job.timeoutMs;
    });
}

std::optional<Answer> FrameReader::nextAnswer()
{
    return nextFrame<Answer>([](QDataStream& in, Answer& answer) {
        in >> answer.id >> answer.ok >> answer.pdf >> answer.error >> answer.blockedRequests;
    });
}

} // namespace orvella::pdf_helper
