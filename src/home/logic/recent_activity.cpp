/*
 * Merges sale and purchase records into display rows, newest created first. recentActivityRows
 * passes each record to activityRow, which picks the texts for its kind and reads its dates
 * through parseActivityDate. One now serves the whole batch, so rows without a readable creation
 * date share the same sort date. The providers at the end start with a computation that returns an
 * empty list.
 */
#include "home/logic/recent_activity.h"

#include <QLocale>
#include <QTimeZone>

#include <algorithm>

namespace orvella::home {

namespace {

bool isBlank(const std::optional<QString>& text)
{
    return !text || text->trimmed().isEmpty();
}

QDateTime dateOr(const std::optional<QString>& text, const QDateTime& now)
{
    if (text) {
        if (auto parsed = parseActivityDate(*text))
            return *parsed;
    }
    return now;
}

QCoro::Task<QList<ActivityRecord>> noRecords(state::Ref&)
{
    co_return QList<ActivityRecord>{};
}

} // namespace

std::optional<QDateTime> parseActivityDate(const QString& text)
{
    QString value = text.trimmed();
    // "2024-05-03" takes ten characters, so a shorter text cannot hold a full date.
    if (value.size() < 10)
        return std::nullopt;
    // "2024-05-03 10:00:00" as well as "2024-05-03T10:00:00".
    if (value.size() > 10 && value.at(10) == u' ')
        value[10] = u'T';
    // The day is checked on its own first, which turns away impossible dates such as "2024-02-30"
    // before the time is looked at.
    const QDate day = QDate::fromString(value.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    if (value.size() == 10)
        return QDateTime(day, QTime(0, 0), QTimeZone::utc());
    QDateTime parsed = QDateTime::fromString(value, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        // More than three digits of a second ("10:00:00.000000Z"): keep the milliseconds.
        const qsizetype dot = value.indexOf(u'.', 19);
        // Index 19 is the first place after "yyyy-MM-ddTHH:mm:ss". With no dot from there on,
        // there is no fraction to shorten and the text is given up.
        if (dot < 0)
            return std::nullopt;
        qsizetype end = dot + 1;
        while (end < value.size() && value.at(end).isDigit())
            ++end;
        // For "2024-05-03T10:00:00.123456Z" dot is 19 and end is 26, so "123" is kept and the
        // second attempt reads "2024-05-03T10:00:00.123Z". The part from end on must be put back,
        // since it carries the zone.
        const QString fraction = value.mid(dot + 1, end - dot - 1).left(3);
        parsed = QDateTime::fromString(value.left(dot + 1) + fraction + value.mid(end), Qt::ISODateWithMs);
        if (!parsed.isValid())
            return std::nullopt;
    }
    // Without a zone the written time counts as UTC, so that every date compares the same way
    // and shows the day as written.
    if (parsed.timeSpec() == Qt::LocalTime)
        parsed = QDateTime(parsed.date(), parsed.time(), QTimeZone::utc());
    // A written offset survives: "2024-05-03T23:30:00+02:00" keeps the day 2024-05-03 but compares
    // as 21:30 UTC.
    return parsed;
}

RecentActivityRow activityRow(const ActivityRecord& record, const QDateTime& now)
{
    const bool sale = record.kind == ActivityRecord::Kind::Sale;
    RecentActivityRow row;
    row.kind = record.kind;
    // A name of blanks only counts as missing; any other name is shown untrimmed.
    row.title = isBlank(record.partyName) ? QString::fromLatin1(sale ? "Walk-in Customer" : "Supplier")
                                          : *record.partyName;
    row.subtitle = QString::fromLatin1(sale ? "Invoice #" : "Bill #") + record.invoiceNumber.value_or(QString());
    // createdAt steps in only for a blank date. A date that has text but does not parse becomes
    // now instead.
    const std::optional<QString>& shown = isBlank(record.date) ? record.createdAt : record.date;
    const QDateTime time = dateOr(shown, now);
    // The day as written: an offset date keeps its own calendar day.
    row.time = QLocale::c().toString(time.date(), QStringLiteral("dd/MM/yyyy"));
    // Sorting follows the creation time, not the day shown, so a back-dated sale entered today
    // still comes near the top.
    row.sortDate = dateOr(record.createdAt, now);
    return row;
}

QList<RecentActivityRow> recentActivityRows(const QList<ActivityRecord>& sales,
                                            const QList<ActivityRecord>& purchases, const QDateTime& now)
{
    QList<RecentActivityRow> rows;
    rows.reserve(sales.size() + purchases.size());
    for (const ActivityRecord& record : sales)
        rows.append(activityRow(record, now));
    for (const ActivityRecord& record : purchases)
        rows.append(activityRow(record, now));
    // The sort must be stable: rows with equal dates keep their input order, with sales before
    // purchases.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RecentActivityRow& a, const RecentActivityRow& b) { return a.sortDate > b.sortDate; });
    return rows;
}

const state::FutureProvider<QList<ActivityRecord>> saleActivityProvider{&noRecords, state::Lifetime::AutoDispose,
                                                                        state::Scope::Branch};
const state::FutureProvider<QList<ActivityRecord>> purchaseActivityProvider{
    &noRecords, state::Lifetime::AutoDispose, state::Scope::Branch};

} // namespace orvella::home
