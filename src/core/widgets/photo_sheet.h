#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

#include <QWidget>

namespace orvella {

// The "Choose Photo" sheet: the photo source sheet under a title with "Gallery"
// ("photoGallery") then "Camera" ("photoCamera") in the current language.
struct PhotoSheet
{
    enum class Source { Gallery, Camera };

    // Opens the sheet over context's window; completes with the chosen source, or nothing
    // when it was closed without a choice (a tap outside, Escape).
    static QCoro::Task<std::optional<Source>> choose(QWidget* context, QString title = QStringLiteral("Choose Photo"));
};

} // namespace orvella
