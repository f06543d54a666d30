/*
 * Reads a server date in stages: the pattern fixes the shape, QDate and QTime reject impossible
 * values, and a written offset is then taken off to reach UTC.
 */
#include "core/documents/format/server_date.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace orvella {

std::optional<QDateTime> parseServerDate(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?\s*(Z|[+-]\d{2}(?::?\d{2})?)?)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // The fraction is cut or padded on the right to three digits: ".5" gives 500 ms, ".123456"
    // gives 123, and no fraction gives 0.
    const int milliseconds = match.captured(7).left(3).leftJustified(3, u'0').toInt();
    // Groups that did not match are empty and convert to 0, so a date alone becomes midnight.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(), milliseconds);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    QDateTime written(date, time, QTimeZone::utc());
    const QString zone = match.captured(8);
    if (zone.isEmpty() || zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0)
        return written;
    // "+06:00", "+0600" or "+06": the written time is that far ahead of UTC.
    const QString digits = QString(zone.mid(1)).remove(u':');
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    // For 21:04 at "+06:00" the offset is 21600 seconds; subtracting it gives 15:04 UTC.
    const int offset = (hours * 3600 + minutes * 60) * (zone.startsWith(u'-') ? -1 : 1);
    return written.addSecs(-offset);
}

} // namespace orvella
