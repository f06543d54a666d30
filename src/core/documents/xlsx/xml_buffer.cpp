/*
 * Turns texts and numbers into the UTF-8 bytes of an XML part and passes them on to a deflate
 * stream in large pieces. The writing methods reserve the most their value can take, write at the
 * pointer they get and then move m_used to the real end. Bytes reach the stream only when a
 * reservation does not fit or flush() is called, and the destructor does not flush, so a part must
 * end with flush().
 */
#include "core/documents/xlsx/xml_buffer.h"

#include "core/documents/xlsx/deflate_stream.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace orvella::xlsx {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Seven bytes, the longest output of a single UTF-16 unit and so the source of the 7 per unit in
// the reservations: 0x0D becomes _x000D_.
char* writeEscapedUnit(char* out, char16_t u)
{
    *out++ = '_';
    *out++ = 'x';
    *out++ = kHex[(u >> 12) & 0xF];
    *out++ = kHex[(u >> 8) & 0xF];
    *out++ = kHex[(u >> 4) & 0xF];
    *out++ = kHex[u & 0xF];
    *out++ = '_';
    return out;
}

bool isHex(char16_t u)
{
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

// "_xHHHH_" starting at i: the reader would take it for an escape.
bool looksEscaped(const char16_t* s, std::size_t i, std::size_t n)
{
    // The bound comes first, so that no unit past the end is read. In "_x0041_" only the leading
    // "_" is escaped and the rest follows unchanged, giving _x005F_x0041_.
    return i + 6 < n && (s[i + 1] == 'x' || s[i + 1] == 'X') && isHex(s[i + 2]) && isHex(s[i + 3])
        && isHex(s[i + 4]) && isHex(s[i + 5]) && s[i + 6] == '_';
}

} // namespace

char* writeXmlText(char* out, QStringView text)
{
    const char16_t* s = text.utf16();
    const auto n = std::size_t(text.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t u = s[i];
        if (u < 0x80) {
            if (u >= 0x20) {
                switch (u) {
                case '&':
                    std::memcpy(out, "&amp;", 5);
                    out += 5;
                    break;
                case '<':
                    std::memcpy(out, "&lt;", 4);
                    out += 4;
                    break;
                case '>':
                    std::memcpy(out, "&gt;", 4);
                    out += 4;
                    break;
                case '_':
                    if (looksEscaped(s, i, n))
                        out = writeEscapedUnit(out, u);
                    else
                        *out++ = '_';
                    break;
                default:
                    *out++ = char(u);
                    break;
                }
            } else if (u == '\t' || u == '\n') {
                *out++ = char(u);
            } else {
                out = writeEscapedUnit(out, u); // carriage returns too: XML reads them as line feeds
            }
        } else if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // A high half counts only with a low half right after it. 0xD83D 0xDE00 gives 0x10000
            // + 0xF400 + 0x200 = 0x1F600, four bytes for two units.
            if (u <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
                const char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
                *out++ = char(0xF0 | (c >> 18));
                *out++ = char(0x80 | ((c >> 12) & 0x3F));
                *out++ = char(0x80 | ((c >> 6) & 0x3F));
                *out++ = char(0x80 | (c & 0x3F));
                ++i;
            } else {
                std::memcpy(out, "\xEF\xBF\xBD", 3); // a lone half of a pair
                out += 3;
            }
        } else if (u >= 0xFFFE) {
            out = writeEscapedUnit(out, u);
        } else {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        }
    }
    return out;
}

char* writeNumber(char* out, double value)
{
    if (value == 0) { // -0 too
        *out++ = '0';
        return out;
    }
    // Plain digits for the numbers of everyday sheets ("100000", not "1e+05"); an exponent, in
    // capitals as spreadsheet programs write it, only for very large or small ones.
    const double magnitude = std::fabs(value);
    // The limits also keep the fixed form within the 48 bytes, where 1e300 would need 301 digits.
    // 1e16 already takes the other branch and becomes 1E+16.
    if (magnitude >= 1e-6 && magnitude < 1e16)
        return std::to_chars(out, out + 48, value, std::chars_format::fixed).ptr;
    char* end = std::to_chars(out, out + 48, value, std::chars_format::scientific).ptr;
    for (char* p = out; p < end; ++p)
        if (*p == 'e')
            *p = 'E';
    return end;
}

void appendXmlText(QByteArray& out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + 7 * text.size());
    char* end = writeXmlText(out.data() + at, text);
    out.resize(end - out.constData());
}

void appendXmlAttribute(QByteArray& out, QStringView text)
{
    QByteArray plain;
    appendXmlText(plain, text);
    // Bytes of multi-byte UTF-8 characters are 0x80 or above, so none can match here. Tab and line
    // feed become references because XML parsers turn literal ones in an attribute into spaces.
    for (char c : plain) {
        if (c == '"')
            out.append("&quot;");
        else if (c == '\'')
            out.append("&apos;");
        else if (c == '\t')
            out.append("&#9;");
        else if (c == '\n')
            out.append("&#10;");
        else
            out.append(c);
    }
}

XmlBuffer::XmlBuffer(DeflateStream& sink, std::size_t capacity)
    : m_sink(sink)
    , m_data(new char[capacity])
    , m_capacity(capacity)
{
}

XmlBuffer::~XmlBuffer() = default;

// Gives room for size bytes at the current end but does not count them as used; the caller does.
// The pointer holds only until the next call, which may flush or replace the memory.
char* XmlBuffer::reserve(std::size_t size)
{
    if (m_used + size > m_capacity) {
        flush();
        if (size > m_capacity) { // one very long text
            // The old memory can go because flush() has just emptied it. With a capacity of
            // 262144, a text of 40000 units asks for 280000 bytes and the larger buffer is then
            // kept.
            m_data.reset(new char[size]);
            m_capacity = size;
        }
    }
    return m_data.get() + m_used;
}

void XmlBuffer::flush()
{
    if (m_used == 0)
        return;
    m_sink.write(m_data.get(), m_used);
    m_used = 0;
}

void XmlBuffer::raw(std::string_view text)
{
    char* p = reserve(text.size());
    std::memcpy(p, text.data(), text.size());
    m_used += text.size();
}

void XmlBuffer::raw(char c)
{
    *reserve(1) = c;
    ++m_used;
}

void XmlBuffer::text(QStringView text)
{
    char* p = reserve(7 * std::size_t(text.size()));
    m_used = std::size_t(writeXmlText(p, text) - m_data.get());
}

void XmlBuffer::number(double value)
{
    char* p = reserve(48);
    m_used = std::size_t(writeNumber(p, value) - m_data.get());
}

void XmlBuffer::integer(std::uint64_t value)
{
    char* p = reserve(24);
    m_used = std::size_t(std::to_chars(p, p + 24, value).ptr - m_data.get());
}

void XmlBuffer::cellReference(int column, std::uint32_t row)
{
    char* p = reserve(32);
    char letters[8];
    int n = 0;
    // Base 26 without a zero digit, hence the c - 1, with the last letter found first. Column 27
    // starts at c = 28 and gives 'B', then 'A' at c = 1; the next loop reverses them to AB.
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters[n++] = char('A' + (c - 1) % 26);
    while (n > 0)
        *p++ = letters[--n];
    m_used = std::size_t(std::to_chars(p, p + 24, row).ptr - m_data.get());
}

} // namespace orvella::xlsx
