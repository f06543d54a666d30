/*
 * Lookups over a request that has already been parsed and decoded. Each one scans its list in
 * stored order, so a single-value lookup returns the first of any duplicates. Header names match
 * without regard to case, while form field and part names must match exactly.
 */
#include "support/recorded_request.h"

#include <QUrl>

namespace orvella::test {

QByteArray RecordedRequest::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    // An empty result can also mean a header sent with no value; hasHeader tells the two apart.
    return {};
}

bool RecordedRequest::hasHeader(QByteArrayView name) const
{
    for (const auto& [key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QList<QByteArray> RecordedRequest::headerValues(QByteArrayView name) const
{
    QList<QByteArray> values;
    for (const auto& [key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    }
    return values;
}

QString RecordedRequest::queryValue(const QString& key) const
{
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

bool RecordedRequest::hasQueryItem(const QString& key) const
{
    return query.hasQueryItem(key);
}

QString RecordedRequest::formField(const QString& name) const
{
    for (const auto& [key, value] : formFields) {
        if (key == name)
            return value;
    }
    return {};
}

bool RecordedRequest::hasFormField(const QString& name) const
{
    for (const auto& field : formFields) {
        if (field.first == name)
            return true;
    }
    return false;
}

// The pointer refers into parts, so it holds only while this request lives and that list is
// unchanged.
const MultipartPart* RecordedRequest::part(QByteArrayView name) const
{
    for (const MultipartPart& p : parts) {
        if (QByteArrayView(p.name) == name)
            return &p;
    }
    return nullptr;
}

} // namespace orvella::test
