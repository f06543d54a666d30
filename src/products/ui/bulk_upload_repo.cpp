/*
 * Talks to the server for the bulk product upload and turns the outcome into a message the screen
 * can show as it is. Both transfers are coroutines that catch std::exception and return its text
 * as an error message, so a caller needs no handler for those. The download goes through a bare
 * HttpClient, the upload through the session, and only a successful upload touches the provider
 * container. The free functions at the end turn a path into the name and size text of its file.
 */
#include "products/ui/bulk_upload_repo.h"

#include "catalogue/logic/catalogue_providers.h"
#include "core/crud/error_text.h"
#include "core/crud/session_http.h"
#include "core/documents/file_names.h"
#include "core/json/json.h"
#include "core/json/lenient.h"
#include "core/net/api_config.h"
#include "core/net/http_client.h"
#include "core/platform/standard_paths.h"
#include "core/state/provider_container.h"
#include "products/logic/product_providers.h"

#include <QFileInfo>
#include <QUrl>

namespace orvella::products {

namespace {

// Tenths of size / unit, rounded half up: "2.5".
QString tenths(qint64 size, qint64 unit)
{
    // Adding half a unit before the division does the rounding: 2560 bytes with unit 1024 give
    // (25600 + 512) / 1024 = 25, which reads "2.5".
    const qint64 scaled = (size * 10 + unit / 2) / unit;
    return QStringLiteral("%1.%2").arg(scaled / 10).arg(scaled % 10);
}

BulkUploadMessage bulkMessage(const QString& text, bool isError)
{
    BulkUploadMessage message;
    message.text = text;
    message.isError = isError;
    return message;
}

} // namespace

QString BulkUpLoadRepo::templateUrl()
{
    return APIConfig::domain() + QStringLiteral("assets/") + QString::fromLatin1(kTemplateName);
}

QCoro::Task<BulkUploadMessage> BulkUpLoadRepo::downloadFile(StandardPaths& paths)
{
    QString failure;
    try {
        HttpClient client;
        auto request = client.send(QByteArrayLiteral("GET"), QUrl(templateUrl()), HttpHeaders {});
        const HttpResponse response = co_await request;
        // The status is tested before anything is written, so an error page never replaces a
        // template saved earlier.
        if (response.statusCode != 200)
            co_return bulkMessage(QStringLiteral("Failed to download file!"), true);
        const QString path = FileNames::pathInFolder(paths.downloads(), QString::fromLatin1(kTemplateName));
        FileNames::writeWholeFile(path, response.bodyBytes);
        co_return bulkMessage(QStringLiteral("File saved to: ") + path, false);
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    co_return bulkMessage(QStringLiteral("Download error: ") + failure, true);
}

// The path is taken by value and lives in the coroutine; session, container and uploaded are only
// referred to, so they must last until the task ends.
QCoro::Task<BulkUploadMessage> BulkUpLoadRepo::uploadBulkFile(
    ClientSession& session, state::ProviderContainer& container, QString path, bool* uploaded)
{
    QString failure;
    try {
        auto request = crud::http::upload(&session, QStringLiteral("/bulk-uploads"), FormFields {},
            std::nullopt, MultipartFile { QStringLiteral("file"), path });
        const HttpResponse response = co_await request;
        // The server has taken the file: a body that does not read changes nothing of that.
        if (response.statusCode == 200) {
            container.refresh(productProvider);
            container.refresh(catalogue::categoryProvider);
            container.refresh(catalogue::brandsProvider);
            container.refresh(catalogue::unitsProvider);
            if (uploaded)
                *uploaded = true;
            co_return bulkMessage(QStringLiteral("Added successful!"), false);
        }
        const Json answer = parseJson(response.bodyBytes);
        const QString reason = lenient::text(
            answer, "message", lenient::text(answer, "error", QStringLiteral("Unknown error")));
        co_return bulkMessage(QStringLiteral("Failed: ") + reason, true);
    } catch (const std::exception& error) {
        failure = crud::errorText(error);
    }
    co_return bulkMessage(QStringLiteral("Failed: ") + failure, true);
}

QString bulkUploadFileName(const QString& path)
{
    // Without a "/" lastIndexOf() gives -1, so mid(0) returns the whole text; a path that ends in
    // "/" gives an empty name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString bulkUploadSizeText(qint64 bytes)
{
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = 1024 * 1024;
    // The unit is picked from the exact byte count, before rounding: 1048575 bytes are still below
    // kMega and read "1024.0 KB".
    if (bytes < kKilo)
        return QStringLiteral("%1 B").arg(bytes);
    if (bytes < kMega)
        return tenths(bytes, kKilo) + QStringLiteral(" KB");
    return tenths(bytes, kMega) + QStringLiteral(" MB");
}

QString bulkUploadFileSize(const QString& path)
{
    const QFileInfo info(path);
    // A folder exists too, so isFile() is needed to keep a folder's size from being shown.
    if (!info.exists() || !info.isFile())
        return {};
    return bulkUploadSizeText(info.size());
}

} // namespace orvella::products
