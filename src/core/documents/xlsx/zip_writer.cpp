/*
 * Collects deflated entries and joins them into one zip archive in memory. Sizes are checked when
 * an entry is added and again for the whole archive before a byte is written, so the narrowing
 * casts to 32 bits in finish() lose nothing. The local headers and data go first, and their
 * offsets and sizes are noted on the way for the central directory that follows.
 */
#include "core/documents/xlsx/zip_writer.h"

#include "core/documents/xlsx/deflate_stream.h"
#include "core/documents/xlsx/xlsx_error.h"

#include <limits>

namespace orvella::xlsx {

namespace {

constexpr std::uint64_t kLimit = std::numeric_limits<std::uint32_t>::max();
// 1980-01-01 00:00, the earliest time a zip entry can carry: the files do not depend on when
// they were written.
constexpr std::uint16_t kDosTime = 0;
// Packed as the year since 1980 from bit 9, the month from bit 5 and the day in the low five bits.
constexpr std::uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;

// Zip fields are little-endian, so the low byte goes first whatever the machine's own order.
void put16(QByteArray& out, std::uint32_t v)
{
    out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

void put32(QByteArray& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::uint64_t deflatedSize(const ZipWriter::Entry& e)
{
    // Summed in 64 bits, so that a total above kLimit is seen as such and does not wrap.
    std::uint64_t size = 0;
    for (const QByteArray& piece : e.deflated)
        size += std::uint64_t(piece.size());
    return size;
}

// The fields local and central headers share, from "version needed" to the name length.
void putCommon(QByteArray& out, const ZipWriter::Entry& e, std::uint32_t compressed)
{
    put16(out, 20); // version needed: 2.0, deflate
    put16(out, 0); // flags
    put16(out, 8); // method: deflate
    put16(out, kDosTime);
    put16(out, kDosDate);
    put32(out, e.crc);
    put32(out, compressed);
    put32(out, std::uint32_t(e.plainSize));
    put16(out, std::uint32_t(e.name.size()));
    put16(out, 0); // extra field length
}

} // namespace

void ZipWriter::add(Entry entry)
{
    if (entry.plainSize > kLimit || deflatedSize(entry) > kLimit)
        throw XlsxError(
            QStringLiteral("The workbook part %1 is too large").arg(QString::fromLatin1(entry.name)));
    m_entries.push_back(std::move(entry));
}

void ZipWriter::addText(const QByteArray& name, const QByteArray& text)
{
    Entry e;
    e.name = name;
    // The checksum and plainSize describe the text before deflating, as the zip headers require.
    e.crc = DeflateStream::crcOf(text.constData(), std::size_t(text.size()));
    e.plainSize = std::uint64_t(text.size());
    e.deflated.push_back(DeflateStream::deflated(text));
    add(std::move(e));
}

QByteArray ZipWriter::finish()
{
    // The exact final size: 22 bytes for the end record, then 30 and 46 for an entry's two
    // headers, with its name in both. One entry with a 5-byte name and 10 deflated bytes gives 22
    // + 76 + 10 + 10 = 118.
    std::uint64_t total = 22;
    for (const Entry& e : m_entries)
        total += 30 + 46 + 2 * std::uint64_t(e.name.size()) + deflatedSize(e);
    if (total > kLimit || m_entries.size() > 0xFFFF)
        throw XlsxError(QStringLiteral("The workbook is too large"));

    QByteArray out;
    out.reserve(qsizetype(total));
    std::vector<std::uint32_t> offsets;
    // Kept because the pieces are emptied while being copied, after which deflatedSize() would
    // give 0.
    std::vector<std::uint32_t> sizes;
    offsets.reserve(m_entries.size());
    sizes.reserve(m_entries.size());
    for (Entry& e : m_entries) {
        offsets.push_back(std::uint32_t(out.size()));
        sizes.push_back(std::uint32_t(deflatedSize(e)));
        put32(out, 0x04034b50);
        putCommon(out, e, sizes.back());
        out.append(e.name);
        for (QByteArray& piece : e.deflated) {
            out.append(piece);
            piece = QByteArray(); // released as soon as it is copied
        }
    }
    const auto directory = std::uint32_t(out.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        put32(out, 0x02014b50);
        put16(out, 20); // made by: 2.0, MS-DOS attributes
        putCommon(out, e, sizes[i]);
        put16(out, 0); // comment length
        put16(out, 0); // disk number
        put16(out, 0); // internal attributes
        put32(out, 0); // external attributes
        put32(out, offsets[i]);
        out.append(e.name);
    }
    const auto directorySize = std::uint32_t(out.size()) - directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // Written twice: the entries on this disk and the entries in all. Both fields have 16 bits,
    // hence the 0xFFFF limit above.
    put16(out, std::uint32_t(m_entries.size()));
    put16(out, std::uint32_t(m_entries.size()));
    put32(out, directorySize);
    put32(out, directory);
    put16(out, 0);
    m_entries.clear();
    return out;
}

} // namespace orvella::xlsx
