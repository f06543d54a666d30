#pragma once

#include <QString>

#include <any>
#include <optional>

namespace orvella::catalogue {

// What one card of a catalogue list shows, and the record it stands for.
struct CatalogueCardData {
    QString title;
    // A line under the title (values, shelf summary, "Active"); absent: none.
    std::optional<QString> subtitle;
    // A small dot in front of the subtitle, green when true and grey when false; absent: none.
    std::optional<bool> dotActive;
    // A status badge at the end ("Active" green, "Inactive" red); absent: none.
    std::optional<QString> badge;
    bool badgeActive = false;
    // The record handed to tap, edit and delete (and returned in pick mode).
    std::any record;
};

} // namespace orvella::catalogue
