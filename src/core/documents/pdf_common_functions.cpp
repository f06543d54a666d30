/*
 * Turns finished PDF documents into files that are opened or shared, and supplies what invoices
 * need besides: amounts in words, logo images and the quantities of sale lines. Saving reports its
 * failures to the user through the feedback service, while shareBytes throws them to its caller.
 * Fetching a logo races the request against a timer: runInto feeds the fetch's result into a
 * FetchRace and within waits for whichever ends first. The JSON helpers accept numbers written as
 * text, so that a sale can be read in either form.
 */
#include "core/documents/pdf_common_functions.h"

#include "core/documents/document_feedback.h"
#include "core/documents/documents_log.h"
#include "core/documents/excel_file_helper.h"
#include "core/documents/file_names.h"
#include "core/documents/image_fetcher.h"
#include "core/platform/share_service.h"
#include "core/platform/standard_paths.h"
#include "core/platform/task_race.h"
#include "core/state/provider_error.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QUrl>

#include <array>
#include <chrono>
#include <cmath>
#include <stdexcept>

namespace orvella {

namespace {


// Indexed by the number itself; numberToWords words a zero amount on its own.
const std::array<const char*, 20> kUnits = { "",        "One",     "Two",       "Three",    "Four",
                                             "Five",    "Six",     "Seven",     "Eight",    "Nine",
                                             "Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                             "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen" };
// Indexed by the tens digit; words() takes numbers below 20 from kUnits, so the first two places
// are not used.
const std::array<const char*, 10> kTens
    = { "", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety" };

// Splits off the largest unit that fits and words the quotient and the remainder by the same
// rules. 1250000 is below a crore, so it divides by 100000: 12 gives "Twelve Lakh" and the
// remaining 50000 gives "Fifty Thousand". The count of crores is not limited and recurses too:
// 1000000000000 becomes "One Lakh Crore".
QString words(quint64 n)
{
    if (n < 20)
        return QString::fromLatin1(kUnits[n]);
    if (n < 100)
        return QString::fromLatin1(kTens[n / 10]) + (n % 10 ? QLatin1Char(' ') + words(n % 10) : QString());
    // A zero remainder adds neither a space nor a word, so 300 ends at "Three Hundred".
    auto scaled = [](quint64 value, quint64 unit, const char* name) {
        return words(value / unit) + QLatin1String(name) + (value % unit ? QLatin1Char(' ') + words(value % unit) : QString());
    };
    if (n < 1000)
        return scaled(n, 100, " Hundred");
    if (n < 100'000)
        return scaled(n, 1000, " Thousand");
    if (n < 10'000'000)
        return scaled(n, 100'000, " Lakh");
    return scaled(n, 10'000'000, " Crore");
}

// Reads a number or a text holding one, such as " 2.5 "; anything else, unreadable text and null
// included, counts as 0, so one bad field does not stop a sum.
double lenientNumber(const nlohmann::ordered_json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string()) {
        bool ok = false;
        const double v = QString::fromStdString(value.get<std::string>()).trimmed().toDouble(&ok);
        return ok ? v : 0.0;
    }
    return 0.0;
}

// Integers are compared as integers first, because a double cannot hold every large id exactly.
// The number 7.0 and the text " 7 " both match id 7; text that is not a whole number matches
// nothing.
bool sameId(const nlohmann::ordered_json& value, qint64 id)
{
    if (value.is_number_integer())
        return value.get<qint64>() == id;
    if (value.is_number())
        return value.get<double>() == double(id);
    if (value.is_string()) {
        bool ok = false;
        const qint64 v = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        return ok && v == id;
    }
    return false;
}

// The race of a fetch and its time limit, with the fetch's bytes. It holds the fetch, which
// may end long after the wait did.
class FetchRace final : public TaskRace
{
public:
    explicit FetchRace(QCoro::Task<QByteArray> fetch)
        : fetch(std::move(fetch))
    {
    }
    QCoro::Task<QByteArray> fetch;

    void finish(std::optional<QByteArray> bytes, std::exception_ptr error)
    {
        // Whichever side ends first decides the race; an answer after the time limit must not
        // change a result already given.
        if (isOver())
            return;
        // Stored before the race is ended, so that the waiter finds the bytes when it resumes.
        m_bytes = std::move(bytes);
        TaskRace::finish(std::move(error));
    }
    // Moves the bytes out, so it serves one call; holds nothing when the fetch failed or ran out
    // of time.
    std::optional<QByteArray> take() { return std::move(m_bytes); }

private:
    std::optional<QByteArray> m_bytes;
};

// The shared pointer lives in this coroutine's frame and keeps the race, and the fetch within it,
// alive until the fetch ends, even when within() has long returned. Errors are caught here because
// nobody awaits this task; they travel through the race instead.
QCoro::Task<void> runInto(std::shared_ptr<FetchRace> race)
{
    try {
        QByteArray bytes = co_await race->fetch;
        race->finish(std::move(bytes), nullptr);
    } catch (...) {
        race->finish(std::nullopt, std::current_exception());
    }
}

// The fetch's bytes (its error thrown), or none once limit passed first; a fetch left behind
// runs on by itself and its late answer is dropped.
QCoro::Task<std::optional<QByteArray>> within(QCoro::Task<QByteArray> fetch, std::chrono::milliseconds limit)
{
    // Deleted from the event loop: a fetch that ends late finishes its own frame before it goes.
    std::shared_ptr<FetchRace> race(new FetchRace(std::move(fetch)), [](FetchRace* r) { r->deleteLater(); });
    auto running = runInto(race);
    // A QCoro task starts running at once, so a fetch that ends without suspending has already
    // finished the race here and needs no timer.
    if (!race->isOver()) {
        QTimer timer;
        timer.setSingleShot(true);
        // Queued: the wait ends from the event loop, not inside the timer's own signal (this
        // frame, the timer with it, is gone once the wait ends).
        QObject::connect(&timer, &QTimer::timeout, race.get(), [r = race.get()] { r->expire(); }, Qt::QueuedConnection);
        auto over = qCoro(race.get(), &TaskRace::over);
        timer.start(limit);
        co_await std::move(over);
    }
    // A failed fetch reaches the caller as its original exception; after a timeout no bytes were
    // stored, so the result is empty.
    if (race->error())
        std::rethrow_exception(race->error());
    co_return race->take();
}

} // namespace

// The arguments are taken by value because the coroutine suspends before using them, when the
// caller's own objects may be gone.
QCoro::Task<PdfSaveResult> PDFCommonFunctions::savePdfAndShowPdf(DocumentServices services, pdf::Document document,
                                                                 QString documentNumber, QString companyName,
                                                                 bool download, bool isShare)
{
    PdfSaveResult result;
    services.feedback.showStatus(download ? QStringLiteral("Downloading...")
                                          : isShare ? QStringLiteral("Preparing...")
                                                    : QStringLiteral("Generating PDF"));
    // Let the overlay paint before the (long) serialisation runs on this thread.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    try {
        const QByteArray bytes = document.save();
        // The overlay goes before the file is opened or shared; the dismissal in the handler below
        // covers a failure while serialising.
        services.feedback.dismiss();
        const QString folder = services.paths.documents();
        const QString name = FileNames::pdfFileName(companyName, documentNumber);
        const QString path = FileNames::pathInFolder(folder, name);
        FileNames::writeWholeFile(path, bytes);
        // Set only once the write has succeeded, so a later failure to share or open still reports
        // the file, and a failed write leaves the path empty.
        result.path = path;
        if (isShare) {
            if (!services.share)
                throw std::runtime_error("Sharing is not available");
            switch (services.share->shareFile(path, QStringLiteral("application/pdf"), name)) {
            case ShareOutcome::Shared: result.outcome = PdfSaveResult::Outcome::Shared; break;
            case ShareOutcome::Cancelled: result.outcome = PdfSaveResult::Outcome::ShareCancelled; break;
            // Thrown to reach the handler below, which shows the error and sets the outcome like
            // any other failure.
            case ShareOutcome::Failed: throw std::runtime_error("The file could not be shared");
            }
        } else {
            result.outcome = ExcelFileHelper::openFile(services, path) ? PdfSaveResult::Outcome::Opened
                                                                        : PdfSaveResult::Outcome::NotOpened;
        }
    } catch (...) {
        services.feedback.dismiss();
        services.feedback.showError(QStringLiteral("Error generating PDF: ") + state::describeException(std::current_exception()));
        result.outcome = PdfSaveResult::Outcome::Failed;
    }
    co_return result;
}

ShareOutcome PDFCommonFunctions::shareBytes(StandardPaths& paths, ShareService* share, const QByteArray& bytes,
                                            const QString& fileName, const QString& mimeType)
{
    // Checked before the folder is made or the file written, so a missing service leaves nothing
    // behind.
    if (!share)
        throw std::runtime_error("Sharing is not available");
    const QString data = paths.appData();
    if (data.isEmpty())
        throw std::runtime_error("There is no folder to keep the file in");
    const QString folder = QDir(data).filePath(QStringLiteral("shared"));
    if (!QDir().mkpath(folder))
        throw std::runtime_error(("Cannot create " + folder).toStdString());
    // The same cleaned name serves for the file on disk and for the name handed to the share
    // service.
    const QString name = FileNames::safeFileName(FileNames::cleanPart(fileName));
    const QString path = FileNames::pathInFolder(folder, name);
    FileNames::writeWholeFile(path, bytes);
    const ShareOutcome outcome = share->shareFile(path, mimeType, name);
    if (outcome == ShareOutcome::Failed)
        throw std::runtime_error("The file could not be shared");
    return outcome;
}

QString PDFCommonFunctions::numberToWords(double amount) const
{
    // Infinity and NaN are worded as zero, since neither can be converted to an integer.
    if (!std::isfinite(amount))
        amount = 0;
    if (amount < 0)
        return QStringLiteral("Minus ") + numberToWords(-amount);
    // Caps the amount so that the conversion to quint64 below stays in range; larger amounts are
    // worded as this one.
    constexpr double kLargest = 1e18;
    double whole = std::floor(std::min(amount, kLargest));
    // Rounding the fraction can give 100: for 7.999 whole is 7 and cents is round(99.9), so the
    // carry below makes it 8 and 0, worded "Eight Only".
    double cents = std::round((std::min(amount, kLargest) - whole) * 100);
    if (cents >= 100) { // 0.995 and above round to a whole unit more
        whole += 1;
        cents -= 100;
    }
    const auto wholeNumber = quint64(whole);
    QString text = wholeNumber == 0 ? QStringLiteral("Zero") : words(wholeNumber);
    if (cents >= 1)
        text += QStringLiteral(" and ") + words(quint64(cents)) + QStringLiteral(" Cents");
    return text + QStringLiteral(" Only");
}

QCoro::Task<std::optional<NetworkImage>> PDFCommonFunctions::getNetworkImage(QString url, ImageFetcher& fetcher,
                                                                        std::chrono::milliseconds limit,
                                                                        bool* timedOut) const
{
    // No address means no logo, which is not an error and is not logged.
    if (url.isEmpty())
        co_return std::nullopt;
    try {
        // Only the path part of the address is looked at, so a query does not hide the type:
        // "/logo.PNG?v=2" gives "png". Without a dot the whole path stands as the type and ends as
        // unsupported.
        const QString path = QUrl(url).path();
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        const QString type = (dot >= 0 ? path.mid(dot + 1) : path).toLower();
        const bool bitmap = type == QLatin1String("png") || type == QLatin1String("jpg") || type == QLatin1String("jpeg");
        if (bitmap || type == QLatin1String("svg")) {
            QCoro::Task<QByteArray> fetch = bitmap ? fetcher.plainGet(url) : fetcher.readClientGet(url);
            auto waiting = within(std::move(fetch), limit);
            std::optional<QByteArray> bytes = co_await waiting;
            if (!bytes) {
                // Set only on a timeout and not reset otherwise, so the caller must start it as
                // false. The throw then sends the timeout through the same log line as other
                // errors.
                if (timedOut)
                    *timedOut = true;
                throw std::runtime_error(QStringLiteral("no answer within %1 s").arg(limit.count() / 1000.0).toStdString());
            }
            co_return NetworkImage { std::move(*bytes), !bitmap };
        }
        qCInfo(lcDocuments).noquote() << QStringLiteral("Unsupported image type: ") + type;
    } catch (...) {
        qCInfo(lcDocuments).noquote() << QStringLiteral("Error loading image: ") + state::describeException(std::current_exception());
    }
    co_return std::nullopt;
}

std::optional<QByteArray> PDFCommonFunctions::loadAssetImage(const QString& assetPath) const
{
    QFile file(assetPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCInfo(lcDocuments).noquote() << QStringLiteral("Error loading local image: ") + file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

// Adds what was returned to what the line holds: quantities 8 with returns of 2 and "1" gives 11.
// Missing or malformed parts count as nothing.
double PDFCommonFunctions::getProductQuantity(qint64 detailsId, const nlohmann::ordered_json& sale) const
{
    double quantity = 0;
    if (sale.is_object()) {
        if (const auto details = sale.find("details"); details != sale.end() && details->is_array()) {
            for (const auto& line : *details) {
                // contains() comes before each lookup because operator[] on a const JSON object
                // requires the key to exist.
                if (line.is_object() && line.contains("id") && sameId(line["id"], detailsId)) {
                    quantity = line.contains("quantities") ? lenientNumber(line["quantities"]) : 0.0;
                    // The first line with the id decides, whereas the returns below are summed
                    // over all matching lines.
                    break;
                }
            }
        }
        if (const auto returns = sale.find("sale_returns"); returns != sale.end() && returns->is_array()) {
            for (const auto& saleReturn : *returns) {
                if (!saleReturn.is_object() || !saleReturn.contains("details") || !saleReturn["details"].is_array())
                    continue;
                for (const auto& line : saleReturn["details"])
                    if (line.is_object() && line.contains("sale_detail_id") && sameId(line["sale_detail_id"], detailsId))
                        quantity += line.contains("return_qty") ? lenientNumber(line["return_qty"]) : 0.0;
            }
        }
    }
    return quantity;
}

} // namespace orvella
