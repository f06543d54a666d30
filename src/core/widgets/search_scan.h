#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace orvella {

class CameraFrames;

// A scan into a list's search, one at a time: unless scanning is already set, opens the barcode
// scanner over page, with scanning set until it closes, and hands the scanned code, trimmed, to
// search at once (while page stands). Completes with the code as scanned; nothing when a scan
// was open already, when the scanner closed without a code or with blanks only, or when page
// has gone in the meantime (scanning, a member of page, is then left alone).
QCoro::Task<std::optional<QString>> scanIntoSearch(
    QWidget* page, CameraFrames* camera, std::function<void(const QString&)> search, bool& scanning);

} // namespace orvella
