#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace orvella::xlsx {

// A raw deflate stream (no zlib or gzip wrapper, as zip entries hold it) into a growing byte
// buffer, with the CRC-32 and the length of the data fed to it. Stored blocks may be put in
// front of it afterwards (see storedBlocks), which lets a part start with text that is known
// only once its body is written.
class DeflateStream final {
public:
    // level: zlib's 1 (fastest) to 9 (smallest).
    explicit DeflateStream(int level = 1);
    ~DeflateStream();
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;

    // Throws XlsxError when the compressor fails (out of memory).
    void write(const char* data, std::size_t size);
    // Ends the stream; write() is refused afterwards.
    void finish();

    bool finished() const { return m_finished; }
    std::uint32_t crc() const { return m_crc; }
    std::uint64_t plainSize() const { return m_plainSize; }
    // The compressed bytes so far (all of them once finished); takes them out of the stream.
    QByteArray takeCompressed();
    std::uint64_t compressedSize() const { return std::uint64_t(m_out.size()); }

    // data as non-final stored deflate blocks: put in front of another raw deflate stream, the
    // two make one valid stream.
    static QByteArray storedBlocks(const char* data, std::size_t size);
    // The CRC-32 of data, and of a first part followed by a second of secondSize bytes.
    static std::uint32_t crcOf(const char* data, std::size_t size);
    static std::uint32_t combineCrc(std::uint32_t first, std::uint32_t second, std::uint64_t secondSize);
    // The whole of data as one finished raw deflate stream.
    static QByteArray deflated(const QByteArray& data, int level = 6);

private:
    void run(int flush);

    struct State;
    std::unique_ptr<State> m_state;
    QByteArray m_out;
    std::uint32_t m_crc = 0;
    std::uint64_t m_plainSize = 0;
    bool m_finished = false;
};

} // namespace orvella::xlsx
