#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

namespace orvella::test {

using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

// One part of a multipart/form-data body.
struct MultipartPart {
    QByteArray name;
    QByteArray filename; // empty when the part names no file (see hasFilename)
    bool hasFilename = false;
    QByteArray contentType;
    RawHeaders headers; // the part's own headers, as sent
    QByteArray body;

    QString text() const { return QString::fromUtf8(body); }
};

// A request exactly as the fake server received it.
struct RecordedRequest {
    int connectionId = 0;   // the TCP connection that carried it (1, 2, … in order of arrival)
    QByteArray method;      // "GET", "POST", …
    QByteArray target;      // request target as sent: "/api/v1/products?page=2"
    QByteArray rawPath;     // target before "?", still percent-encoded
    QString path;           // rawPath percent-decoded
    QByteArray rawQuery;    // text after "?", as sent ("q=a%2Bb")
    QUrlQuery query;        // rawQuery, for queryValue
    QByteArray httpVersion; // "HTTP/1.1"
    QByteArray rawHead;     // request line and header lines exactly as sent, CRLF included
    QByteArray rawHeaders;  // header lines only, exactly as sent, each ending in CRLF
    RawHeaders headers;     // name as sent; value without leading blanks, trailing blanks kept
    QByteArray body;        // content, chunked bodies already joined
    bool chunked = false;
    QList<QPair<QString, QString>> formFields; // application/x-www-form-urlencoded body, decoded
    QList<MultipartPart> parts;                // multipart/form-data body, decoded

    bool isValid() const { return !method.isEmpty(); }

    // First value of a header (name without regard to case); "Bearer " stays "Bearer ".
    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;
    QList<QByteArray> headerValues(QByteArrayView name) const;

    // A query value fully decoded: "%2B" gives "+", and a bare "+" stays "+".
    QString queryValue(const QString& key) const;
    bool hasQueryItem(const QString& key) const;

    // A form field ("+" is a blank here, as forms encode it); empty when absent.
    QString formField(const QString& name) const;
    bool hasFormField(const QString& name) const;

    // The first multipart part of that name, or nullptr.
    const MultipartPart* part(QByteArrayView name) const;

    QString bodyText() const { return QString::fromUtf8(body); }
};

} // namespace orvella::test
