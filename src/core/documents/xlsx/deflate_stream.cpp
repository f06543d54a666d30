/*
 * Compresses data piece by piece with zlib into a growing buffer and keeps the checksum and length
 * of the plain data alongside. write() and finish() set up the input and leave the work to run(),
 * which calls deflate until nothing more is due. The bytes may be taken out at any time, but the
 * stream is complete only after finish(). The static functions build stored blocks and join
 * checksums, so that a prefix can be put before a body already compressed.
 */
#include "core/documents/xlsx/deflate_stream.h"

#include "core/documents/xlsx/xlsx_error.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace orvella::xlsx {

// Kept here so that the header does not need zlib.h. The zeroed z_stream makes zlib use its own
// default allocator.
struct DeflateStream::State {
    z_stream z {};
};

DeflateStream::DeflateStream(int level)
    : m_state(std::make_unique<State>())
{
    // Raw deflate (negative window bits), the full 32 KiB window, zlib's default memory.
    if (deflateInit2(&m_state->z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw XlsxError(QStringLiteral("Cannot start the compressor"));
    m_crc = std::uint32_t(crc32(0, nullptr, 0));
}

DeflateStream::~DeflateStream()
{
    deflateEnd(&m_state->z);
}

void DeflateStream::run(int flush)
{
    z_stream& z = m_state->z;
    for (;;) {
        // Doubling the capacity keeps the cost of copying low as the output grows.
        if (m_out.capacity() - m_out.size() < 16 * 1024)
            m_out.reserve(std::max<qsizetype>(64 * 1024, m_out.capacity() * 2));
        const qsizetype before = m_out.size();
        const auto room
            = uInt(std::min<qsizetype>(m_out.capacity() - before, std::numeric_limits<uInt>::max()));
        m_out.resize(before + room);
        z.next_out = reinterpret_cast<Bytef*>(m_out.data() + before);
        z.avail_out = room;
        const int result = deflate(&z, flush);
        // Cuts the buffer back to the bytes deflate really wrote.
        m_out.resize(before + (room - z.avail_out));
        if (result == Z_STREAM_ERROR)
            throw XlsxError(QStringLiteral("The compressor failed"));
        // Finishing must go on until zlib reports the stream's end. Otherwise the input must be
        // used up with output room to spare, since a full buffer may mean that more output is
        // waiting.
        if (flush == Z_FINISH ? result == Z_STREAM_END : (z.avail_in == 0 && z.avail_out != 0))
            return;
    }
}

void DeflateStream::write(const char* data, std::size_t size)
{
    if (m_finished)
        throw XlsxError(QStringLiteral("The compressed part is already finished"));
    m_crc = std::uint32_t(crc32_z(m_crc, reinterpret_cast<const Bytef*>(data), size));
    m_plainSize += size;
    z_stream& z = m_state->z;
    while (size > 0) {
        // zlib counts its input in a uInt, so larger data goes in pieces of at most 1 GiB.
        const auto chunk = uInt(std::min<std::size_t>(size, 1u << 30));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z.avail_in = chunk;
        run(Z_NO_FLUSH);
        data += chunk;
        size -= chunk;
    }
}

void DeflateStream::finish()
{
    if (m_finished)
        return;
    m_state->z.next_in = nullptr;
    m_state->z.avail_in = 0;
    run(Z_FINISH);
    m_finished = true;
}

// Later output starts in a new buffer, so compressedSize() then counts only what has not been
// taken.
QByteArray DeflateStream::takeCompressed()
{
    QByteArray out = std::move(m_out);
    m_out = QByteArray();
    return out;
}

// A stored block holds at most 65535 bytes behind a 5-byte header: 70000 bytes become blocks of
// 65535 and 4465, 70010 bytes in all. Empty data still gives one empty block, as the loop runs at
// least once.
QByteArray DeflateStream::storedBlocks(const char* data, std::size_t size)
{
    QByteArray out;
    out.reserve(qsizetype(size + (size / 65535 + 1) * 5));
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(size - at, 65535);
        // Header bits BFINAL = 0, BTYPE = 00, then LEN and its complement, little-endian.
        out.append(char(0));
        out.append(char(n & 0xFF)).append(char(n >> 8));
        out.append(char(~n & 0xFF)).append(char((~n >> 8) & 0xFF));
        out.append(data + at, qsizetype(n));
        at += n;
    } while (at < size);
    return out;
}

std::uint32_t DeflateStream::crcOf(const char* data, std::size_t size)
{
    return std::uint32_t(crc32_z(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data), size));
}

// Needs only the second part's length, not its bytes, so a prefix can be added without reading the
// body again.
std::uint32_t DeflateStream::combineCrc(std::uint32_t first, std::uint32_t second, std::uint64_t secondSize)
{
    return std::uint32_t(crc32_combine(first, second, z_off_t(secondSize)));
}

QByteArray DeflateStream::deflated(const QByteArray& data, int level)
{
    DeflateStream stream(level);
    stream.write(data.constData(), std::size_t(data.size()));
    stream.finish();
    return stream.takeCompressed();
}

} // namespace orvella::xlsx
