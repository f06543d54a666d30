#pragma once

#include "core/period/period_keys.h"
#include "core/period/period_span.h"

#include <chrono>

namespace orvella {

// How one report screen's copy of the period filter behaves. Every screen offers the same
// eight periods; these are the ways they differ. Build one with a preset below or change the
// fields of the default (the profit and loss report's filter).
struct PeriodFilterPolicy
{
    // The range shown before any choice: unset (the placeholders show) or now at both ends.
    enum class StartDates { Unset, Now };
    // The placeholders of unset dates: "From" and "To" as written, or the messages from/to.
    enum class Placeholders { Fixed, Localised };
    // When the chooser switches to "Custom Date" on its own:
    //   OnTap      tapping a date (before the picker opens) switches, then the picker runs;
    //   AfterPick  a picked date switches (a dismissed picker leaves the period alone);
    //   Never      the dates are picked without switching: they count once "Custom Date" is
    //              chosen in the drop-down;
    //   StartOnly  one box whose tap switches and picks the start date only.
    enum class CustomSwitch { OnTap, AfterPick, Never, StartOnly };
    // What choosing "Custom Date" in the drop-down does to the range shown: keeps it (so a
    // range from an earlier preset is asked for at once as a custom range) or clears it.
    enum class CustomChoice { KeepDates, ClearDates };
    // When a picked date refreshes: once both dates are set, or only while "Custom Date" is
    // the chosen period and both are set.
    enum class PickRefresh { BothSet, CustomAndBothSet };
    // How a refresh renews the screen's provider: refresh (fetch again now) or invalidate
    // (drop the value; the watching screen fetches again).
    enum class RefreshForm { Refresh, Invalidate };
    // What a failure inside the refresh does once the busy flag is cleared: reach the caller
    // or go to the debug log.
    enum class Errors { PassOn, Log };

    StartDates startDates = StartDates::Unset;
    CustomDateLabel customLabel = CustomDateLabel::CustomDate;
    Placeholders placeholders = Placeholders::Fixed;
    CustomSwitch customSwitch = CustomSwitch::OnTap;
    CustomChoice customChoice = CustomChoice::KeepDates;
    PickRefresh pickRefresh = PickRefresh::BothSet;
    RefreshForm refreshForm = RefreshForm::Refresh;
    Errors errors = Errors::PassOn;
    DaySpans spans = DaySpans::inclusive();
    // How long a refresh refuses the next one.
    std::chrono::milliseconds hold{300};
    // Whether tapping a date opens the picker only while "Custom Date" is the chosen period.
    bool pickOnlyWhileCustom = false;

    // The screens' filters.
    static PeriodFilterPolicy lossProfit() { return {}; }
    static PeriodFilterPolicy salesReport() { return {.customSwitch = CustomSwitch::AfterPick}; }
    static PeriodFilterPolicy itemSale()
    {
        return {.startDates = StartDates::Now,
                .customLabel = CustomDateLabel::CustomerDate,
                .customSwitch = CustomSwitch::AfterPick};
    }
    static PeriodFilterPolicy balanceSheet()
    {
        return {.startDates = StartDates::Now, .refreshForm = RefreshForm::Invalidate};
    }
    static PeriodFilterPolicy invalidating() { return {.refreshForm = RefreshForm::Invalidate}; }
    static PeriodFilterPolicy dayBook()
    {
        return {.placeholders = Placeholders::Localised,
                .customSwitch = CustomSwitch::Never,
                .pickRefresh = PickRefresh::CustomAndBothSet};
    }
    static PeriodFilterPolicy separateAreas(Placeholders placeholders, RefreshForm form)
    {
        return {.placeholders = placeholders, .customSwitch = CustomSwitch::Never, .refreshForm = form};
    }
    // Now at both ends at the start, "Custom Date" clears them, the picker only while custom,
    // refresh failures logged.
    static PeriodFilterPolicy allTransactions()
    {
        return {.startDates = StartDates::Now,
                .customLabel = CustomDateLabel::CustomerDate,
                .placeholders = Placeholders::Localised,
                .customSwitch = CustomSwitch::Never,
                .customChoice = CustomChoice::ClearDates,
                .errors = Errors::Log,
                .pickOnlyWhileCustom = true};
    }
    static PeriodFilterPolicy productHistory()
    {
        return {.placeholders = Placeholders::Localised, .customSwitch = CustomSwitch::StartOnly};
    }
    static PeriodFilterPolicy productWiseProfit()
    {
        return {.startDates = StartDates::Now,
                .customSwitch = CustomSwitch::AfterPick,
                .spans = DaySpans::whole(),
                .hold = std::chrono::milliseconds(600)};
    }
};

} // namespace orvella
