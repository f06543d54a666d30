#pragma once

#include "core/documents/document_services.h"
#include "core/documents/pdf/document.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>

namespace orvella {

class ImageFetcher;
class ShareService;
class StandardPaths;
enum class ShareOutcome;

// A logo fetched from the server: image bytes, or the text of an SVG.
struct NetworkImage
{
    QByteArray data;
    bool isSvg = false;
};

// How saving a PDF ended, and the file it wrote: once written, the file stays whatever
// happens after (a share cancelled or failed, no opener taking it).
struct PdfSaveResult
{
    enum class Outcome {
        Opened,         // written and accepted by an opener
        NotOpened,      // written, but no opener took it ("Saved to <path>" is shown)
        Shared,         // written and handed to the share service
        ShareCancelled, // written; the user cancelled the share (nothing is shown)
        Failed,         // the error notice was shown
    };
    Outcome outcome = Outcome::Failed;
    QString path; // the file written; empty when nothing was written

    bool handedOn() const { return outcome == Outcome::Opened || outcome == Outcome::Shared; }
};

// Saving PDF documents and the small pieces every invoice needs. Stateless: the instance
// operations behave alike on every instance.
class PDFCommonFunctions final
{
public:
    // Shows "Downloading..." (download), "Preparing..." (isShare) or "Generating PDF", lets the
    // overlay paint, serialises the document, dismisses the overlay, writes
    // "Orvella-<company>-<number>.pdf" into the documents folder and then shares it (isShare)
    // or opens it. Any failure, a share that fails included, dismisses the overlay and shows
    // "Error generating PDF: <error>"; a share the user cancels shows nothing. Never throws.
    static QCoro::Task<PdfSaveResult> savePdfAndShowPdf(DocumentServices services, pdf::Document document,
                                                        QString documentNumber, QString companyName,
                                                        bool download = false, bool isShare = false);

    // Offers finished bytes to the share service under fileName, as a share sheet takes a
    // file: they are written whole, under the cleaned name, into the folder "shared" of the
    // application's data folder (not the documents folder), replacing an earlier copy there.
    // Answers Shared or Cancelled; throws std::runtime_error when the file cannot be written,
    // there is no share service or the share fails.
    static ShareOutcome shareBytes(StandardPaths& paths, ShareService* share, const QByteArray& bytes,
                                   const QString& fileName,
                                   const QString& mimeType = QStringLiteral("application/pdf"));

    // English wording of an amount with Lakh and Crore: 1250 -> "One Thousand Two Hundred
    // Fifty Only", 12.5 -> "Twelve and Fifty Cents Only". Cents that round to 100 carry into
    // the whole part. A negative amount is worded as "Minus " and its magnitude.
    QString numberToWords(double amount) const;

    // How long a document waits for a picture from the server before it is made without it.
    static constexpr std::chrono::milliseconds kImageWait { 10000 };

    // The logo at a full address: png/jpg/jpeg by a plain GET (bytes), svg through the read
    // client (text); any other type or any error gives nothing and one developer log line.
    // An answer that has not come within limit gives nothing too (the fetch is left to end by
    // itself), and sets *timedOut when given.
    QCoro::Task<std::optional<NetworkImage>> getNetworkImage(QString url, ImageFetcher& fetcher,
                                                             std::chrono::milliseconds limit = kImageWait,
                                                             bool* timedOut = nullptr) const;

    // The bytes of the default logo asset, or nothing (with a developer log line).
    std::optional<QByteArray> loadAssetImage(const QString& assetPath = QString::fromLatin1(kDefaultLogo)) const;
    static constexpr const char* kDefaultLogo = ":/assets/tolvane/images/logo.png";

    // The quantity of a sale line with every quantity returned against it: its "quantities"
    // plus the "return_qty" of each "sale_returns" line whose "sale_detail_id" is the line's id.
    double getProductQuantity(qint64 detailsId, const nlohmann::ordered_json& sale) const;
};

} // namespace orvella
