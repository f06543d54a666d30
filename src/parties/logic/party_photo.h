#pragma once

#include <QString>

#include <optional>

namespace orvella::parties {

// The largest picture a party photo is sent as, and its JPEG quality.
inline constexpr int kPhotoMaxSide = 600;
inline constexpr int kPhotoQuality = 85;

// Makes the picture to upload from a picked file: read (turned as its EXIF data says), shrunk
// to fit 600 x 600 keeping its shape (never enlarged), transparent areas made white, and
// written as a JPEG of quality 85 into folder under the picked file's base name with ".jpg".
// Answers the written file's path; none when the file is no readable picture or cannot be
// written.
std::optional<QString> preparePartyPhoto(const QString& picked, const QString& folder);

} // namespace orvella::parties
