#pragma once

#include "core/state/future_provider.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace orvella::home {

// What the home screen reads of one sale or purchase. The sales and purchase lists belong to
// their own subsystems; the composition root hands their records to the home screen in this
// form (see saleActivityProvider).
struct ActivityRecord
{
    enum class Kind { Sale, Purchase };

    Kind kind = Kind::Sale;
    // The party's name as the record carries it (a sale without a party carries "Guest").
    std::optional<QString> partyName;
    std::optional<QString> invoiceNumber;
    // The sale or purchase date (an ISO 8601 date, or date and time).
    std::optional<QString> date;
    std::optional<QString> createdAt;
};

// One row of Recent Activity.
struct RecentActivityRow
{
    ActivityRecord::Kind kind = ActivityRecord::Kind::Sale;
    QString title;    // the party, else "Walk-in Customer" (sale) or "Supplier" (purchase)
    QString subtitle; // "Invoice #<number>" or "Bill #<number>"
    QString time;     // the date as dd/MM/yyyy
    QDateTime sortDate;
};

// An ISO 8601 date or date and time as written (no move between time zones); a text that
// does not parse gives no value.
std::optional<QDateTime> parseActivityDate(const QString& text);

// The row of a record; a date that is missing or does not parse counts as now.
RecentActivityRow activityRow(const ActivityRecord& record, const QDateTime& now);

// The rows of every sale, then every purchase, newest created first. There is no limit.
QList<RecentActivityRow> recentActivityRows(const QList<ActivityRecord>& sales,
                                            const QList<ActivityRecord>& purchases, const QDateTime& now);

// The sales and purchases of the business in the form above, in the server's order. Both are
// dropped when no screen watches them and with the session. By themselves they hold nothing;
// the composition root replaces their computation (ProviderContainer::overrideWith) with one
// that reads the sales and purchase lists, so that Recent Activity follows them.
extern const state::FutureProvider<QList<ActivityRecord>> saleActivityProvider;
extern const state::FutureProvider<QList<ActivityRecord>> purchaseActivityProvider;

} // namespace orvella::home
