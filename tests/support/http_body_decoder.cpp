/*
 * Decodes form and multipart request bodies into the fields and parts of a RecordedRequest.
 * decodeBody chooses the decoder by media type; for multipart it takes the boundary from the
 * header parameters and hands it to decodeMultipart, which uses the same parameter parser on the
 * Content-Disposition of each part. The functions share no state, and a body that cannot be split
 * leaves the request's parts as they were.
 */
#include "support/http_body_decoder.h"

#include <QUrl>

namespace orvella::test {

namespace {

QByteArray unquote(QByteArray value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
        QByteArray out;
        for (qsizetype i = 1; i + 1 < value.size(); ++i) {
            // A backslash is dropped and the character after it is kept, so "a\"b" in quotes gives
            // a"b. The bound stops a backslash just before the closing quote from pulling that
            // quote into the result.
            if (value[i] == '\\' && i + 2 < value.size())
                ++i;
            out += value[i];
        }
        return out;
    }
    return value;
}

RawHeaders parsePartHeaders(const QByteArray& block)
{
    RawHeaders headers;
    for (const QByteArray& line : block.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        const qsizetype colon = l.indexOf(':');
        // Skips lines without a colon and lines whose name is empty.
        if (colon <= 0)
            continue;
        QByteArray value = l.mid(colon + 1);
        // Only leading blanks go; trailing ones stay part of the value.
        while (value.startsWith(' ') || value.startsWith('\t'))
            value.remove(0, 1);
        headers.append({l.left(colon).trimmed(), value});
    }
    return headers;
}

QByteArray headerOf(const RawHeaders& headers, QByteArrayView name)
{
    for (const auto& [key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

} // namespace

QList<QPair<QByteArray, QByteArray>> headerParameters(const QByteArray& value)
{
    // Split on ';' outside quotes.
    QList<QByteArray> pieces;
    QByteArray current;
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // An escaped pair is copied whole so that \" does not toggle the quoted state. The
        // backslash is kept here because unquote removes it later.
        if (quoted && c == '\\' && i + 1 < value.size()) {
            current += c;
            current += value[++i];
            continue;
        }
        if (c == '"')
            quoted = !quoted;
        if (c == ';' && !quoted) {
            pieces.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    pieces.append(current);

    QList<QPair<QByteArray, QByteArray>> params;
    // Piece 0 is the value itself, such as form-data, and not a parameter.
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const qsizetype eq = pieces[i].indexOf('=');
        if (eq <= 0)
            continue;
        params.append({pieces[i].left(eq).trimmed().toLower(), unquote(pieces[i].mid(eq + 1))});
    }
    return params;
}

// The name must be given in lower case, because the parsed names are lowered and the comparison is
// exact. The first of duplicate parameters wins.
std::optional<QByteArray> headerParameter(const QByteArray& value, const QByteArray& name)
{
    for (const auto& [key, v] : headerParameters(value)) {
        if (key == name)
            return v;
    }
    return std::nullopt;
}

QList<QPair<QString, QString>> decodeFormFields(const QByteArray& body)
{
    QList<QPair<QString, QString>> fields;
    // Plus signs are replaced before percent-decoding; the other way round, a "+" that came from
    // %2B would turn into a blank.
    const auto decode = [](QByteArray s) { return QUrl::fromPercentEncoding(s.replace('+', ' ')); };
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        // Only the first "=" splits, so "a=b=c" gives (a, "b=c"), and a bare "a" gives an empty
        // value.
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            fields.append({decode(pair), QString()});
        else
            fields.append({decode(pair.left(eq)), decode(pair.mid(eq + 1))});
    }
    return fields;
}

// Each turn of the loop starts with pos on a delimiter. With boundary x, "--x\r\n\r\nhi\r\n--x--"
// goes from pos 0 to 5 past the delimiter line, finds the next CRLF and delimiter at 9, takes "hi"
// as the body and resumes at 11, where "--" follows and the list is returned. A body that ends
// without a closing delimiter gives nullopt, even if earlier parts were read.
std::optional<QList<MultipartPart>> decodeMultipart(const QByteArray& body, const QByteArray& boundary)
{
    if (boundary.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.startsWith(delimiter) ? 0 : body.indexOf("\r\n" + delimiter);
    if (pos < 0)
        return std::nullopt;
    // The search matched the CRLF in front of the delimiter; stepping over it puts pos on the
    // dashes, as when the body starts with them.
    if (pos > 0)
        pos += 2; // preamble before the first delimiter
    QList<MultipartPart> parts;
    while (true) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            return parts; // closing delimiter
        // Transport padding, then CRLF.
        while (pos < body.size() && (body[pos] == ' ' || body[pos] == '\t'))
            ++pos;
        if (body.mid(pos, 2) != "\r\n")
            return std::nullopt;
        pos += 2;
        // The CRLF before a delimiter belongs to the delimiter, so it is left out of the part's
        // body.
        const qsizetype next = body.indexOf("\r\n" + delimiter, pos);
        if (next < 0)
            return std::nullopt;
        const QByteArray whole = body.mid(pos, next - pos);
        MultipartPart part;
        qsizetype headerEnd = -1;
        // A blank line straight after the delimiter means that the part has no headers.
        if (whole.startsWith("\r\n")) {
            part.body = whole.mid(2);
        } else {
            headerEnd = whole.indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return std::nullopt;
            part.headers = parsePartHeaders(whole.left(headerEnd));
            part.body = whole.mid(headerEnd + 4);
        }
        const QByteArray disposition = headerOf(part.headers, "Content-Disposition");
        part.name = headerParameter(disposition, "name").value_or(QByteArray());
        // The flag keeps an empty filename="" distinct from no filename at all.
        if (const auto filename = headerParameter(disposition, "filename")) {
            part.hasFilename = true;
            part.filename = *filename;
        }
        part.contentType = headerOf(part.headers, "Content-Type");
        parts.append(part);
        pos = next + 2;
    }
}

void decodeBody(RecordedRequest& request)
{
    const QByteArray contentType = request.header("Content-Type");
    const qsizetype semicolon = contentType.indexOf(';');
    const QByteArray type = (semicolon < 0 ? contentType : contentType.left(semicolon)).trimmed().toLower();
    if (type == "application/x-www-form-urlencoded") {
        request.formFields = decodeFormFields(request.body);
    } else if (type.startsWith("multipart/")) {
        // The boundary is read from the original header, not from the lowered type, because its
        // case must match the body.
        if (const auto boundary = headerParameter(contentType, "boundary")) {
            if (auto parts = decodeMultipart(request.body, *boundary))
                request.parts = std::move(*parts);
        }
    }
}

} // namespace orvella::test
