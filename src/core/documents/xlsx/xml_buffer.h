#pragma once

#include <QByteArray>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace orvella::xlsx {

class DeflateStream;

// Text of an XML part built in a fixed buffer that is handed to a deflate stream each time it
// fills, so a part of any length takes the same memory. Texts and numbers are written by hand:
// no allocation per value.
class XmlBuffer final {
public:
    explicit XmlBuffer(DeflateStream& sink, std::size_t capacity = 256 * 1024);
    ~XmlBuffer();
    XmlBuffer(const XmlBuffer&) = delete;
    XmlBuffer& operator=(const XmlBuffer&) = delete;

    void raw(std::string_view text);
    void raw(char c);
    // Element text: & < > escaped, characters XML cannot carry (controls other than tab and
    // line feed, U+FFFE, U+FFFF) as _xHHHH_, a literal _xHHHH_ kept by escaping its "_",
    // a lone surrogate as U+FFFD.
    void text(QStringView text);
    // The shortest text that reads back as the same double ("1500", "1500.5").
    void number(double value);
    void integer(std::uint64_t value);
    // The column letters and row number of a cell (0-based column, 1-based row): "AB12".
    void cellReference(int column, std::uint32_t row);

    // Hands what is buffered to the stream.
    void flush();

private:
    char* reserve(std::size_t size);

    DeflateStream& m_sink;
    std::unique_ptr<char[]> m_data;
    std::size_t m_capacity;
    std::size_t m_used = 0;
};

// The escaped forms for small parts built in memory.
void appendXmlText(QByteArray& out, QStringView text);
void appendXmlAttribute(QByteArray& out, QStringView text);
// Writes the escaped element text (see XmlBuffer::text) at out; room for 7 bytes per UTF-16
// unit must be there. Gives the end.
char* writeXmlText(char* out, QStringView text);
// Writes the shortest round-trip text of a finite double at out (room for 48 bytes).
char* writeNumber(char* out, double value);

} // namespace orvella::xlsx
