/*
 * Runs the barcode scanner as a coroutine that feeds a page's search, with the caller's flag
 * refusing a second scan meanwhile.
 */
#include "core/widgets/search_scan.h"

#include "core/widgets/barcode_scanner_widget.h"

#include <QPointer>

#include <utility>

namespace orvella {

QCoro::Task<std::optional<QString>> scanIntoSearch(
    QWidget* page, CameraFrames* camera, std::function<void(const QString&)> search, bool& scanning)
{
    if (scanning)
        co_return std::nullopt;
    scanning = true;
    QPointer<QWidget> self(page);
    auto scanner = showBarcodeScanner(page, camera, [self, search = std::move(search)](const QString& code) {
        if (self)
            search(code.trimmed());
    });
    const std::optional<QString> code = co_await scanner;
    // The page can be destroyed during the await, and scanning refers into it, so nothing of the
    // page may be touched before this check.
    if (!self)
        co_return std::nullopt;
    scanning = false;
    if (!code || code->trimmed().isEmpty())
        co_return std::nullopt;
    co_return code;
}

} // namespace orvella
