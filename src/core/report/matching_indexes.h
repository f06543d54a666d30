#pragma once

#include <QList>
#include <QString>

namespace orvella {

// The indexes, in list order, of the records keeps(record) accepts, or of every record while
// search is empty.
template<typename T, typename Keeps>
QList<qsizetype> matchingIndexes(const QList<T>& records, const QString& search, Keeps keeps)
{
    QList<qsizetype> shown;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (search.isEmpty() || keeps(records.at(i)))
            shown.append(i);
    }
    return shown;
}

} // namespace orvella
