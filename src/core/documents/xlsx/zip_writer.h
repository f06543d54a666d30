#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace orvella::xlsx {

// A zip archive put together in memory from entries that are already deflated: local headers
// and data in order, then the central directory. Entries and the archive stay below 4 GiB
// (no zip64); a larger one throws XlsxError.
class ZipWriter final {
public:
    struct Entry {
        QByteArray name; // ASCII path inside the archive
        std::vector<QByteArray> deflated; // raw deflate data, in pieces that follow each other
        std::uint32_t crc = 0;
        std::uint64_t plainSize = 0;
    };

    // An entry whose deflated pieces are handed over (the archive takes them).
    void add(Entry entry);
    // An entry of a small text, deflated here.
    void addText(const QByteArray& name, const QByteArray& text);

    // The archive's bytes; the entries are released.
    QByteArray finish();

private:
    std::vector<Entry> m_entries;
};

} // namespace orvella::xlsx
