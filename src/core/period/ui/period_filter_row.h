#pragma once

#include "core/period/period_filter.h"
#include "core/period/period_keys.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class QLabel;

namespace orvella {

class Clock;
class FilterDropdownButton;

// The filter row of a report screen over the screen's PeriodFilter: the date box (three parts
// of five: a calendar icon, the start, "-" and the end) and the period drop-down (two parts),
// 12 apart, both with fully rounded ends. Tapping a date opens the date picker (1 January
// 2021 to today, on that end's date or today); the policy of the filter says whether the tap
// or the pick switches to "Custom Date". With the StartOnly policy the box is one text,
// "dd MMM - dd MMM" (or "From - To" while a date is unset), and its tap picks the start.
//
// After every change of the filter the row emits changed(refresh): the screen watches the
// filter's new key and refreshes when refresh is true. The row holds no request of its own.
//
// Object names: "periodFrom", "periodTo" (the "periodRange" box with StartOnly), "periodChooser".
class PeriodFilterRow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PeriodFilterRow)
public:
    PeriodFilterRow(PeriodFilter& filter, QList<PeriodLabel> labels, Clock* clock, int height = 42,
                    QWidget* parent = nullptr);

    // Shows the filter's chosen period and dates again (after the screen changed the filter).
    void showFilter();
    // A choice in the drop-down, as the user makes it.
    void choose(const QString& key);
    // Opens the date picker for one end, as a tap does; completes when the picker closes.
    QCoro::Task<void> selectDate(PeriodFilter::End end);
    // The texts shown at both ends (the one text of a StartOnly box twice).
    QString shownFrom() const;
    QString shownTo() const;

Q_SIGNALS:
    void changed(bool refresh);

private:
    QDateTime now() const;

    PeriodFilter& m_filter;
    QList<PeriodLabel> m_labels;
    Clock* m_clock;
    QLabel* m_from = nullptr;
    QLabel* m_to = nullptr;
    QLabel* m_range = nullptr;
    FilterDropdownButton* m_chooser = nullptr;
};

} // namespace orvella
