#pragma once

#include "core/state/ref.h"
#include "home/logic/recent_activity.h"

#include <QCoroTask>

#include <type_traits>

namespace orvella::app {

// A sale or a purchase as Recent Activity shows it: its kind, the party's name it carries,
// its invoice number, its date and when it was made.
template<typename Record>
home::ActivityRecord activityRecord(home::ActivityRecord::Kind kind, const Record& record,
                                    std::optional<QString> partyName, std::optional<QString> date)
{
    home::ActivityRecord activity;
    activity.kind = kind;
    activity.partyName = std::move(partyName);
    activity.invoiceNumber = record.invoiceNumber;
    activity.date = std::move(date);
    activity.createdAt = record.createdAt;
    return activity;
}

// Recent Activity's computation over one list provider (whose value holds `records`): each
// record of the list in the form toActivity gives it, in the server's order.
template<const auto& list, auto toActivity>
QCoro::Task<QList<home::ActivityRecord>> activityOf(state::Ref& ref)
{
    using Answer = typename std::remove_cvref_t<decltype(list)>::ValueType;
    const Answer answer = co_await ref.future(list);
    QList<home::ActivityRecord> activity;
    activity.reserve(answer.records.size());
    for (const auto& record : answer.records)
        activity.append(toActivity(record));
    co_return activity;
}

} // namespace orvella::app
