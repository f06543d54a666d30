#pragma once

#include "core/runtime/core_fwd.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvella::products {

// What the bulk upload tells the user: a message, red when it is an error.
struct BulkUploadMessage {
    QString text;
    bool isError = false;
};

// The server's bulk product upload: its spreadsheet template and the upload of a filled one,
// which the server reads to create the products. Holds nothing: make one for each action.
class BulkUpLoadRepo final {
public:
    // The template's name on the server and in the downloads folder.
    static constexpr const char* kTemplateName = "Tolvane_bulk_product_upload.xlsx";

    // The template's address: the server's root address and "assets/<template>".
    static QString templateUrl();

    // GET templateUrl() with no header at all (no token), written over the template file in
    // paths.downloads(): "File saved to: <path>"; another status than 200 gives the error
    // "Failed to download file!", any failure on the way "Download error: <error>".
    static QCoro::Task<BulkUploadMessage> downloadFile(StandardPaths& paths);

    // The multipart POST "/bulk-uploads" through the write client with the file as the one
    // part "file" (named by its base name) and no text fields; a 401 signs out. Status 200:
    // "Added successful!", and the product, category, brand and unit lists are refreshed;
    // another status: "Failed: " and the answer's "message" (else its "error", else "Unknown
    // error"); a failure on the way: "Failed: <error>". uploaded is set on success.
    static QCoro::Task<BulkUploadMessage> uploadBulkFile(
        ClientSession& session, state::ProviderContainer& container, QString path, bool* uploaded = nullptr);
};

// The part of a path after its last "/".
QString bulkUploadFileName(const QString& path);
// A size in bytes as the screen shows it: "812 B", "2.5 KB" (from 1024), "1.2 MB" (from
// 1048576), one decimal rounded half up.
QString bulkUploadSizeText(qint64 bytes);
// The size text of a file, or the empty text when its length cannot be read.
QString bulkUploadFileSize(const QString& path);

} // namespace orvella::products
